#include "engine/physics/box_tree.h"

namespace engine {
namespace {

// Node bounds grow by this share of their size plus a floor (world units), so rays that
// start on a face or touch an edge are never pruned by rounding.
constexpr float kGrowShare = 1e-5f;
constexpr float kGrowFloor = 1e-4f;

float At(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

double HalfArea(const float lo[3], const float hi[3]) {
  const double x = hi[0] - lo[0], y = hi[1] - lo[1], z = hi[2] - lo[2];
  return x * y + y * z + z * x;
}

}  // namespace

void BoxTree::Clear() {
  nodes_.clear();
  node_places_.clear();
  box_places_.clear();
  area_ = built_area_ = 0;
}

bool BoxTree::SetSlot(std::size_t node, int slot, const float lo[3], const float hi[3]) {
  Node& n = nodes_[node];
  const auto c = static_cast<std::size_t>(slot);
  bool same = true;
  float old_lo[3], old_hi[3];
  for (std::size_t i = 0; i < 3; ++i) {
    old_lo[i] = n.lo[i][c];
    old_hi[i] = n.hi[i][c];
    same = same && old_lo[i] == lo[i] && old_hi[i] == hi[i];
  }
  if (same) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    n.lo[i][c] = lo[i];
    n.hi[i][c] = hi[i];
  }
  area_ += HalfArea(lo, hi) - HalfArea(old_lo, old_hi);
  return true;
}

bool BoxTree::SetSlot(std::size_t node, int slot, const Bounds& box) {
  float lo[3], hi[3];
  for (int i = 0; i < 3; ++i) {
    const float grow = kGrowShare * (std::fabs(At(box.center, i)) + At(box.extents, i)) + kGrowFloor;
    lo[i] = At(box.min(), i) - grow;
    hi[i] = At(box.max(), i) + grow;
  }
  return SetSlot(node, slot, lo, hi);
}

bool BoxTree::SetSlot(std::size_t node, int slot, const Node& below) {
  float lo[3], hi[3];
  for (std::size_t i = 0; i < 3; ++i) {
    lo[i] = below.lo[i][0];
    hi[i] = below.hi[i][0];
    for (std::size_t c = 1; c < static_cast<std::size_t>(below.count); ++c) {
      lo[i] = std::min(lo[i], below.lo[i][c]);
      hi[i] = std::max(hi[i], below.hi[i][c]);
    }
  }
  return SetSlot(node, slot, lo, hi);
}

void BoxTree::Refit(std::span<const Bounds> boxes) {
  // Children come after their parent, so one backward pass sees children first.
  for (std::size_t k = nodes_.size(); k-- > 0;) {
    const Node& node = nodes_[k];
    for (int c = 0; c < node.count; ++c) {
      const std::int32_t child = node.child[c];
      if (child < 0)
        SetSlot(k, c, boxes[static_cast<std::size_t>(~child)]);
      else
        SetSlot(k, c, nodes_[static_cast<std::size_t>(child)]);
    }
  }
  area_ = 0;  // summed afresh, so refits add no rounding drift
  for (const Node& node : nodes_)
    for (std::size_t c = 0; c < static_cast<std::size_t>(node.count); ++c) {
      const float lo[3] = {node.lo[0][c], node.lo[1][c], node.lo[2][c]};
      const float hi[3] = {node.hi[0][c], node.hi[1][c], node.hi[2][c]};
      area_ += HalfArea(lo, hi);
    }
}

void BoxTree::Refit(std::span<const Bounds> boxes, std::span<const std::int32_t> moved) {
  // Up from each moved box while the bounds change: a slot that came out as it was leaves
  // everything above it as it was.
  for (const std::int32_t box : moved) {
    Place at = box_places_[static_cast<std::size_t>(box)];
    if (!SetSlot(static_cast<std::size_t>(at.node), at.slot, boxes[static_cast<std::size_t>(box)])) continue;
    for (Place up = node_places_[static_cast<std::size_t>(at.node)]; up.node >= 0;
         at = up, up = node_places_[static_cast<std::size_t>(at.node)])
      if (!SetSlot(static_cast<std::size_t>(up.node), up.slot, nodes_[static_cast<std::size_t>(at.node)])) break;
  }
}

}  // namespace engine
