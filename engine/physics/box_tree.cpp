/*
 * Builds and refits a binary tree of axis-aligned bounds, kept as a flat array of nodes. Build
 * makes a list of box indices, and BuildNode reorders and halves it until the ranges are small
 * enough to be leaves. Each leaf copies its indices to items_ as one run. Refit keeps that layout
 * and recomputes only the bounds.
 */
#include "engine/physics/box_tree.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::int32_t kLeafSize = 2;
// Node bounds grow by this share of their size plus a floor (world units), so rays that
// start on a face or touch an edge are never pruned by rounding.
constexpr float kGrowShare = 1e-5f;
constexpr float kGrowFloor = 1e-4f;

float At(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

void BoxTree::Build(std::span<const Bounds> boxes) {
  nodes_.clear();
  items_.clear();
  if (boxes.empty()) return;
  std::vector<std::int32_t> order(boxes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
  // Each leaf holds at least one box, so n boxes need at most 2n - 1 nodes and the array does not
  // reallocate during the build.
  nodes_.reserve(2 * boxes.size());
  items_.reserve(boxes.size());
  nodes_.push_back({});
  BuildNode(order, boxes, 0, static_cast<std::int32_t>(order.size()), 0);
}

void BoxTree::SetBounds(Node& node, const Bounds& box) {
  for (int i = 0; i < 3; ++i) {
    // Float spacing widens away from the origin, so the margin does too: centre 100 with extent 1
    // grows by 1e-5 * 101 + 1e-4, about 0.0011, on each side.
    const float grow = kGrowShare * (std::fabs(At(box.center, i)) + At(box.extents, i)) + kGrowFloor;
    node.lo[i] = At(box.min(), i) - grow;
    node.hi[i] = At(box.max(), i) + grow;
  }
}

void BoxTree::Refit(std::span<const Bounds> boxes) {
  // Children come after their parent, so one backward pass sees children first.
  for (std::size_t k = nodes_.size(); k-- > 0;) {
    Node& node = nodes_[k];
    if (node.count > 0) {
      Bounds all = boxes[static_cast<std::size_t>(items_[static_cast<std::size_t>(node.first)])];
      for (std::int32_t m = 1; m < node.count; ++m)
        all.Encapsulate(boxes[static_cast<std::size_t>(items_[static_cast<std::size_t>(node.first + m)])]);
      SetBounds(node, all);
      continue;
    }
    const Node& l = nodes_[static_cast<std::size_t>(node.first)];
    const Node& r = nodes_[static_cast<std::size_t>(node.first + 1)];
    for (int i = 0; i < 3; ++i) {
      // The children's bounds already carry the margin, so a plain union is enough for an inner
      // node.
      node.lo[i] = std::min(l.lo[i], r.lo[i]);
      node.hi[i] = std::max(l.hi[i], r.hi[i]);
    }
  }
}

void BoxTree::BuildNode(std::vector<std::int32_t>& order, std::span<const Bounds> boxes, std::int32_t begin,
                        std::int32_t end, std::size_t slot) {
  auto box = [&](std::int32_t k) -> const Bounds& {
    return boxes[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
  };
  // The range must not be empty, since its first box is read before any check. Build returns early
  // on empty input, and a split leaves items on both sides.
  Bounds all = box(begin);
  Bounds centres(all.center, Vector3::Zero());
  for (std::int32_t k = begin + 1; k < end; ++k) {
    all.Encapsulate(box(k));
    centres.Encapsulate(box(k).center);
  }
  Node node{};
  SetBounds(node, all);
  if (end - begin <= kLeafSize) {
    node.first = static_cast<std::int32_t>(items_.size());
    node.count = end - begin;
    for (std::int32_t k = begin; k < end; ++k) items_.push_back(order[static_cast<std::size_t>(k)]);
    nodes_[slot] = node;
    return;
  }
  // Split at the median along the widest spread of centres.
  const Vector3 spread = centres.size();
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Splitting by count rather than by position ends the recursion even when all centres coincide:
  // five items become two and three.
  const std::int32_t middle = begin + (end - begin) / 2;
  std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                   [&](std::int32_t l, std::int32_t r) {
                     return At(boxes[static_cast<std::size_t>(l)].center, axis) <
                            At(boxes[static_cast<std::size_t>(r)].center, axis);
                   });
  // Both children are appended before either is filled, so the right one directly follows the left
  // and both come after their parent, the order Refit relies on.
  const std::size_t left = nodes_.size();
  node.first = static_cast<std::int32_t>(left);
  node.count = 0;
  nodes_[slot] = node;
  nodes_.push_back({});
  nodes_.push_back({});
  BuildNode(order, boxes, begin, middle, left);
  BuildNode(order, boxes, middle, end, left + 1);
}

}  // namespace engine
