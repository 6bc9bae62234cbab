// The build of a box tree: a two-way tree split by the surface-area heuristic, folded into
// nodes of up to sixteen children.
#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/physics/box_tree.h"

namespace engine {
namespace {

// An axis-aligned box by its corners.
struct Span3 {
  float lo[3], hi[3];

  static Span3 Empty() {
    constexpr float kBig = std::numeric_limits<float>::max();
    return {{kBig, kBig, kBig}, {-kBig, -kBig, -kBig}};
  }
  void Add(const Span3& o) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], o.lo[i]);
      hi[i] = std::max(hi[i], o.hi[i]);
    }
  }
  void Add(const float p[3]) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  }
  // Half the surface, world units squared; 0 for an empty box.
  float HalfArea() const {
    const float x = std::max(0.0f, hi[0] - lo[0]), y = std::max(0.0f, hi[1] - lo[1]),
                z = std::max(0.0f, hi[2] - lo[2]);
    return x * y + y * z + z * x;
  }
};

// A node of the two-way tree: a box, or two halves.
struct Half {
  Span3 bounds;
  std::int32_t box = -1;  // >= 0: a single box
  std::int32_t left = -1, right = -1;
};

class TwoWayBuild {
 public:
  explicit TwoWayBuild(std::span<const Bounds> boxes) : order_(boxes.size()) {
    spans_.reserve(boxes.size());
    centres_.reserve(boxes.size());
    for (const Bounds& b : boxes) {
      const Vector3 lo = b.min(), hi = b.max();
      spans_.push_back({{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}});
      centres_.push_back({b.center.x, b.center.y, b.center.z});
    }
    std::iota(order_.begin(), order_.end(), 0);
    halves_.reserve(2 * boxes.size());
    Split(0, static_cast<std::int32_t>(boxes.size()), 0);
  }
  const std::vector<Half>& halves() const { return halves_; }  // the root first

 private:
  struct Centre {
    float at[3];
  };
  // Below this depth splits follow the heuristic; deeper, they halve by count, which keeps
  // every tree of fewer than 2^32 boxes to 73 levels (BoxTree::kMaxLevels).
  static constexpr int kHeuristicDepth = 40;
  // Groups this small halve by count: their nodes are folded into wide ones anyway.
  static constexpr std::int32_t kSmallGroup = 8;
  static constexpr int kBins = 12;
  // Relative costs of visiting a node and of testing a box.
  static constexpr float kVisitCost = 1, kBoxCost = 1.5f;

  std::int32_t At(std::int32_t k) const { return order_[static_cast<std::size_t>(k)]; }
  const Span3& SpanOf(std::int32_t box) const { return spans_[static_cast<std::size_t>(box)]; }
  float CentreOf(std::int32_t box, int axis) const { return centres_[static_cast<std::size_t>(box)].at[axis]; }

  // Builds the half over order_[begin, end); returns its index.
  std::int32_t Split(std::int32_t begin, std::int32_t end, int depth) {
    const auto index = static_cast<std::int32_t>(halves_.size());
    halves_.push_back({});
    Span3 all = Span3::Empty(), centres = Span3::Empty();
    for (std::int32_t k = begin; k < end; ++k) {
      all.Add(SpanOf(At(k)));
      centres.Add(centres_[static_cast<std::size_t>(At(k))].at);
    }
    halves_[static_cast<std::size_t>(index)].bounds = all;
    if (end - begin == 1) {
      halves_[static_cast<std::size_t>(index)].box = At(begin);
      return index;
    }
    const bool by_surface = depth < kHeuristicDepth && end - begin > kSmallGroup;
    std::int32_t middle = by_surface ? Partition(begin, end, all, centres) : -1;
    if (middle < 0) {
      // Small, too deep, or every centre in one place: halves at the median of the widest spread.
      int axis = 0;
      for (int i = 1; i < 3; ++i)
        if (centres.hi[i] - centres.lo[i] > centres.hi[axis] - centres.lo[axis]) axis = i;
      middle = begin + (end - begin) / 2;
      std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end,
                       [&](std::int32_t l, std::int32_t r) { return CentreOf(l, axis) < CentreOf(r, axis); });
    }
    const std::int32_t left = Split(begin, middle, depth + 1);
    const std::int32_t right = Split(middle, end, depth + 1);
    halves_[static_cast<std::size_t>(index)].left = left;
    halves_[static_cast<std::size_t>(index)].right = right;
    return index;
  }

  // Partitions order_[begin, end) at the cheapest split of binned centres (the summed
  // surface times count of both parts) and returns where the right part starts; -1 when
  // no split parts the centres.
  std::int32_t Partition(std::int32_t begin, std::int32_t end, const Span3& all, const Span3& centres) {
    struct Bin {
      Span3 bounds = Span3::Empty();
      std::int32_t count = 0;
    };
    auto bin_of = [&](std::int32_t box, int axis, float scale) {
      const int b = static_cast<int>((CentreOf(box, axis) - centres.lo[axis]) * scale);
      return std::clamp(b, 0, kBins - 1);
    };
    const std::int32_t n = end - begin;
    float best = std::numeric_limits<float>::infinity();
    int best_axis = -1, best_bin = 0;
    // Along the widest spread of centres only: a third of the work, nearly as good a split.
    int widest = 0;
    for (int i = 1; i < 3; ++i)
      if (centres.hi[i] - centres.lo[i] > centres.hi[widest] - centres.lo[widest]) widest = i;
    for (int axis = widest; axis == widest; ++axis) {
      const float spread = centres.hi[axis] - centres.lo[axis];
      if (!(spread > 0)) continue;
      const float scale = kBins / spread;
      Bin bins[kBins];
      for (std::int32_t k = begin; k < end; ++k) {
        Bin& bin = bins[bin_of(At(k), axis, scale)];
        bin.bounds.Add(SpanOf(At(k)));
        ++bin.count;
      }
      // Right parts from the last bin down, then left parts up against them.
      float right_cost[kBins];
      Span3 right = Span3::Empty();
      std::int32_t right_count = 0;
      for (int b = kBins - 1; b > 0; --b) {
        right.Add(bins[b].bounds);
        right_count += bins[b].count;
        right_cost[b] = right.HalfArea() * static_cast<float>(right_count);
      }
      Span3 left = Span3::Empty();
      std::int32_t left_count = 0;
      for (int b = 1; b < kBins; ++b) {
        left.Add(bins[b - 1].bounds);
        left_count += bins[b - 1].count;
        if (left_count == 0 || left_count == n) continue;
        const float cost = kVisitCost * all.HalfArea() +
                           kBoxCost * (left.HalfArea() * static_cast<float>(left_count) + right_cost[b]);
        if (cost < best) {
          best = cost;
          best_axis = axis;
          best_bin = b;
        }
      }
    }
    if (best_axis < 0) return -1;
    const float scale = kBins / (centres.hi[best_axis] - centres.lo[best_axis]);
    const auto middle = std::partition(order_.begin() + begin, order_.begin() + end, [&](std::int32_t box) {
      return bin_of(box, best_axis, scale) < best_bin;
    });
    return static_cast<std::int32_t>(middle - order_.begin());
  }

  std::vector<Span3> spans_;      // by box
  std::vector<Centre> centres_;   // by box
  std::vector<std::int32_t> order_;
  std::vector<Half> halves_;
};

}  // namespace

void BoxTree::Build(std::span<const Bounds> boxes) {
  Clear();
  if (boxes.empty()) return;
  Lay(boxes);
  Refit(boxes);
  built_area_ = area_;
}

void BoxTree::Lay(std::span<const Bounds> boxes) {
  const TwoWayBuild build(boxes);
  const std::vector<Half>& halves = build.halves();
  box_places_.assign(boxes.size(), {});
  nodes_.reserve(boxes.size() / 2 + 1);
  node_places_.reserve(boxes.size() / 2 + 1);
  // Each node takes the two halves below a half of the two-way tree, then opens the largest
  // of its children that are halves in turn while it has room for more.
  struct Pending {
    std::int32_t half;
    Place place;
  };
  std::vector<Pending> pending{{0, {}}};
  while (!pending.empty()) {
    const Pending next = pending.back();
    pending.pop_back();
    const auto index = static_cast<std::int32_t>(nodes_.size());
    nodes_.emplace_back();
    node_places_.push_back(next.place);
    std::int32_t kids[kWidth];
    float areas[kWidth];
    int count = 0;
    auto add = [&](std::int32_t half) {
      kids[count] = half;
      areas[count++] = halves[static_cast<std::size_t>(half)].bounds.HalfArea();
    };
    const Half& top = halves[static_cast<std::size_t>(next.half)];
    if (top.box >= 0) {
      add(next.half);  // a lone box
    } else {
      add(top.left);
      add(top.right);
    }
    while (count < kWidth) {
      int widest = -1;
      for (int k = 0; k < count; ++k)
        if (halves[static_cast<std::size_t>(kids[k])].box < 0 && (widest < 0 || areas[k] > areas[widest])) widest = k;
      if (widest < 0) break;
      const Half opened = halves[static_cast<std::size_t>(kids[widest])];
      kids[widest] = opened.left;
      areas[widest] = halves[static_cast<std::size_t>(opened.left)].bounds.HalfArea();
      add(opened.right);
    }
    Node& node = nodes_.back();
    node.count = count;
    node.used = (1 << count) - 1;
    for (int k = 0; k < count; ++k) {
      const Half& h = halves[static_cast<std::size_t>(kids[k])];
      if (h.box >= 0) {
        node.child[k] = ~h.box;
        node.boxes |= 1 << k;
        box_places_[static_cast<std::size_t>(h.box)] = {index, k};
      } else {
        node.child[k] = 0;  // set when the child node is made
        pending.push_back({kids[k], {index, k}});
      }
    }
  }
  // Children were made after their parents; now each parent learns its children's indices.
  for (std::size_t k = 1; k < nodes_.size(); ++k) {
    const Place at = node_places_[k];
    nodes_[static_cast<std::size_t>(at.node)].child[at.slot] = static_cast<std::int32_t>(k);
  }
}

}  // namespace engine
