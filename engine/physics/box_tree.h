#pragma once
// A bounding-volume tree over axis-aligned boxes, for ray queries. Built from scratch when
// many boxes changed, refitted when a few moved; a few hundred boxes build in microseconds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector.h"

namespace engine {

class BoxTree {
 public:
  // Boxes are referred to by their index in the given span.
  void Build(std::span<const Bounds> boxes);
  // Keeps the tree's shape and grows or shrinks its nodes around the boxes' new places; the
  // same boxes, in the same order, as at Build. Cheaper than Build, but a tree refitted after
  // large moves prunes less well.
  void Refit(std::span<const Bounds> boxes);
  void Clear() {
    nodes_.clear();
    items_.clear();
  }
  bool empty() const { return items_.empty(); }

  // Calls visit(index) for every box whose slightly grown bounds the ray (unit direction)
  // meets within [0, max_distance]; nearer subtrees first. visit returns the new max
  // distance, so a closest-hit query prunes everything beyond its best hit.
  template <class Visit>
  void Raycast(Vector3 origin, Vector3 direction, float max_distance, Visit&& visit) const;

 private:
  struct Node {
    float lo[3], hi[3];
    std::int32_t first;  // leaf: first item; inner: index of the left child (right = left + 1)
    std::int32_t count;  // items in a leaf; 0 for an inner node
  };
  struct Slabs {  // a ray prepared for box tests
    float origin[3], inverse[3];
  };
  // Reach beyond which nothing is looked at, and the inverse used for axes the ray runs
  // along; world coordinates stay far below 1e10.
  static constexpr float kFar = 1e20f, kParallelInverse = 1e30f;

  // Node bounds around a box, grown a little.
  static void SetBounds(Node& node, const Bounds& box);
  // Fills nodes_[slot] with the subtree over order[begin, end).
  void BuildNode(std::vector<std::int32_t>& order, std::span<const Bounds> boxes, std::int32_t begin, std::int32_t end,
                 std::size_t slot);
  // Entry distance into the node, or a negative number when the ray misses it within max.
  static float Enter(const Node& node, const Slabs& ray, float max_distance);

  std::vector<Node> nodes_;
  std::vector<std::int32_t> items_;  // box indices, grouped by leaf
};

inline float BoxTree::Enter(const Node& node, const Slabs& ray, float max_distance) {
  // Branch-free slabs. On an axis the ray runs along, the huge inverse puts the entry beyond
  // any reach when the origin is outside the slab, and gives 0 to huge when it is inside.
  float t_in = 0, t_out = max_distance;
  for (int i = 0; i < 3; ++i) {
    const float t1 = (node.lo[i] - ray.origin[i]) * ray.inverse[i];
    const float t2 = (node.hi[i] - ray.origin[i]) * ray.inverse[i];
    t_in = std::max(t_in, std::min(t1, t2));
    t_out = std::min(t_out, std::max(t1, t2));
  }
  return t_in <= t_out ? t_in : -1;
}

template <class Visit>
void BoxTree::Raycast(Vector3 origin, Vector3 direction, float max_distance, Visit&& visit) const {
  if (nodes_.empty() || !(max_distance >= 0)) return;
  max_distance = std::min(max_distance, kFar);
  Slabs ray;
  const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
  for (int i = 0; i < 3; ++i) {
    ray.origin[i] = o[i];
    ray.inverse[i] = std::fabs(d[i]) < 1e-20f ? kParallelInverse : 1.0f / d[i];
  }
  // Node bounds are grown when built, so the pruning distance needs no slack of its own.
  constexpr int kStackSize = 64;
  std::int32_t stack[kStackSize];
  float stack_enter[kStackSize];
  int top = 0;
  if (Enter(nodes_[0], ray, max_distance) < 0) return;
  stack[top] = 0;
  stack_enter[top++] = 0;
  while (top > 0) {
    --top;
    if (stack_enter[top] > max_distance) continue;
    const Node& node = nodes_[static_cast<std::size_t>(stack[top])];
    if (node.count > 0) {
      for (std::int32_t k = 0; k < node.count; ++k)
        max_distance = std::min(max_distance, visit(items_[static_cast<std::size_t>(node.first + k)]));
      continue;
    }
    const std::int32_t left = node.first, right = node.first + 1;
    const float tl = Enter(nodes_[static_cast<std::size_t>(left)], ray, max_distance);
    const float tr = Enter(nodes_[static_cast<std::size_t>(right)], ray, max_distance);
    // Push the farther child first so the nearer one is visited first.
    if (tl >= 0 && tr >= 0) {
      const bool left_first = tl <= tr;
      stack[top] = left_first ? right : left;
      stack_enter[top++] = left_first ? tr : tl;
      stack[top] = left_first ? left : right;
      stack_enter[top++] = left_first ? tl : tr;
    } else if (tl >= 0) {
      stack[top] = left;
      stack_enter[top++] = tl;
    } else if (tr >= 0) {
      stack[top] = right;
      stack_enter[top++] = tr;
    }
  }
}

}  // namespace engine
