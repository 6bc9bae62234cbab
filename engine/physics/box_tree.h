#pragma once
// A bounding-volume tree over axis-aligned boxes, for ray queries: up to sixteen children a
// node, their bounds tested four side by side. Built from scratch when boxes join or leave
// (box_tree_build.cpp), refitted along the paths of the boxes that moved.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  // The same for the given boxes alone: only the nodes above them are refitted.
  void Refit(std::span<const Bounds> boxes, std::span<const std::int32_t> moved);
  // Whether refits have grown the nodes so much (their summed surface, against the tree as
  // built) that a new build would prune clearly better.
  bool worn() const { return area_ > kWornShare * built_area_; }
  void Clear();
  bool empty() const { return nodes_.empty(); }

  // Calls visit(index) for every box whose slightly grown bounds the ray (unit direction)
  // meets within [0, max_distance]; nearer subtrees first (a node's own boxes before its
  // subtrees). visit returns the new max distance, so a closest-hit query prunes everything
  // beyond its best hit.
  template <class Visit>
  [[gnu::always_inline]] void Raycast(Vector3 origin, Vector3 direction, float max_distance, Visit&& visit) const {
    if (!Reaches(max_distance)) return;
    max_distance = std::min(max_distance, kFar);
    Walk<true>(Slabs(origin, direction), max_distance, visit);
  }
  // Calls visit(index), returning nothing, for every such box in no particular order: for
  // queries that want every hit.
  template <class Visit>
  [[gnu::always_inline]] void RaycastUnordered(Vector3 origin, Vector3 direction, float max_distance,
                                               Visit&& visit) const {
    if (!Reaches(max_distance)) return;
    max_distance = std::min(max_distance, kFar);
    // A ray along an axis meets a box exactly when the box it sweeps does.
    if ((direction.x == 0) + (direction.y == 0) + (direction.z == 0) == 2)
      Walk<false>(Swept(origin, direction * max_distance), max_distance, visit);
    else
      Walk<false>(Slabs(origin, direction), max_distance, visit);
  }

 private:
  static constexpr int kWidth = 16;  // a multiple of 4
  // Up to sixteen children, each a node or a box, with their bounds by axis, then by child.
  struct alignas(64) Node {
    float lo[3][kWidth] = {}, hi[3][kWidth] = {};
    std::int32_t child[kWidth] = {};  // >= 0: a node; < 0: box ~child
    std::int32_t count = 0;           // children in use, from the first
    std::int32_t used = 0;            // a bit per child in use
    std::int32_t boxes = 0;           // a bit per child that is a box
  };
  struct Place {  // where a node or a box hangs: its parent and the slot there
    std::int32_t node = -1, slot = -1;
  };
  // The bits of group(0), group(4), ... for the children four at a time, side by side.
  template <class Group>
  static int EachFour(const Group& group) {
    return [&]<int... G>(std::integer_sequence<int, G...>) {
      return ((group(G * 4) << (G * 4)) | ...);
    }(std::make_integer_sequence<int, kWidth / 4>());
  }
#if defined(__SSE2__)
  using Lanes = __m128;  // one value in each of four lanes
#else
  using Lanes = float;
#endif
  // A ray prepared for slab tests of the children.
  struct Slabs {
    Slabs(Vector3 origin, Vector3 direction);
    // Entry distances into the node's children (t_in) and which of them the ray meets
    // within max_distance (a bit per child).
    int Meet(const Node& node, float max_distance, float t_in[kWidth]) const;
    Lanes origin[3], inverse[3];  // by axis
  };
  // The box a ray sweeps, for overlap tests of the children; t_in is left as it is.
  struct Swept {
    Swept(Vector3 origin, Vector3 reach);
    int Meet(const Node& node, float max_distance, float t_in[kWidth]) const;
    Lanes lo[3], hi[3];  // by axis
  };
  // Reach beyond which nothing is looked at, and the inverse used for axes the ray runs
  // along; world coordinates stay far below 1e10.
  static constexpr float kFar = 1e20f, kParallelInverse = 1e30f;
  // Summed node surface, against the tree as built, beyond which the tree counts as worn.
  static constexpr double kWornShare = 1.25;
  // Entries a query keeps waiting: kWidth - 1 more per level at most, and the build keeps
  // the tree to kMaxLevels levels (box_tree_build.cpp).
  static constexpr int kMaxLevels = 73;
  static constexpr int kStackSize = (kWidth - 1) * kMaxLevels + 1;

  // The slot's bounds: those of a box grown a little, or those of a whole node. Whether
  // they changed.
  bool SetSlot(std::size_t node, int slot, const Bounds& box);
  bool SetSlot(std::size_t node, int slot, const Node& below);
  bool SetSlot(std::size_t node, int slot, const float lo[3], const float hi[3]);
  // Lays out the nodes over the boxes (box_tree_build.cpp); bounds come with the first Refit.
  void Lay(std::span<const Bounds> boxes);
  bool Reaches(float max_distance) const { return !nodes_.empty() && max_distance >= 0; }
  template <bool kNearestFirst, class Test, class Visit>
  void Walk(const Test& test, float max_distance, Visit& visit) const;

  std::vector<Node> nodes_;         // parents before their children; the root first
  std::vector<Place> node_places_;  // by node; the root hangs nowhere
  std::vector<Place> box_places_;   // by box
  double area_ = 0, built_area_ = 0;  // summed surface of every slot: now, and when built
};

inline BoxTree::Slabs::Slabs(Vector3 o, Vector3 d) {
#if defined(__SSE2__)
  const __m128 dv = _mm_setr_ps(d.x, d.y, d.z, 1);
  const __m128 along = _mm_cmplt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), dv), _mm_set1_ps(1e-20f));
  const __m128 inv = _mm_or_ps(_mm_and_ps(along, _mm_set1_ps(kParallelInverse)),
                               _mm_andnot_ps(along, _mm_div_ps(_mm_set1_ps(1), dv)));
  origin[0] = _mm_set1_ps(o.x);
  origin[1] = _mm_set1_ps(o.y);
  origin[2] = _mm_set1_ps(o.z);
  inverse[0] = _mm_shuffle_ps(inv, inv, 0x00);
  inverse[1] = _mm_shuffle_ps(inv, inv, 0x55);
  inverse[2] = _mm_shuffle_ps(inv, inv, 0xaa);
#else
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  for (int i = 0; i < 3; ++i) {
    origin[i] = os[i];
    inverse[i] = std::fabs(ds[i]) < 1e-20f ? kParallelInverse : 1.0f / ds[i];
  }
#endif
}

inline BoxTree::Swept::Swept(Vector3 o, Vector3 reach) {
  const Vector3 e = o + reach;
  const float from[3] = {std::min(o.x, e.x), std::min(o.y, e.y), std::min(o.z, e.z)};
  const float to[3] = {std::max(o.x, e.x), std::max(o.y, e.y), std::max(o.z, e.z)};
  for (int i = 0; i < 3; ++i) {
#if defined(__SSE2__)
    lo[i] = _mm_set1_ps(from[i]);
    hi[i] = _mm_set1_ps(to[i]);
#else
    lo[i] = from[i];
    hi[i] = to[i];
#endif
  }
}

inline int BoxTree::Swept::Meet(const Node& node, float, float*) const {
#if defined(__SSE2__)
  auto group = [&](int g) {
    const __m128 x = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(node.lo[0] + g), hi[0]),
                                _mm_cmpge_ps(_mm_load_ps(node.hi[0] + g), lo[0]));
    const __m128 y = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(node.lo[1] + g), hi[1]),
                                _mm_cmpge_ps(_mm_load_ps(node.hi[1] + g), lo[1]));
    const __m128 z = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(node.lo[2] + g), hi[2]),
                                _mm_cmpge_ps(_mm_load_ps(node.hi[2] + g), lo[2]));
    return _mm_movemask_ps(_mm_and_ps(x, _mm_and_ps(y, z)));
  };
  return EachFour(group) & node.used;
#else
  int met = 0;
  for (int c = 0; c < node.count; ++c) {
    bool overlap = true;
    for (int i = 0; i < 3; ++i) overlap = overlap && node.lo[i][c] <= hi[i] && node.hi[i][c] >= lo[i];
    if (overlap) met |= 1 << c;
  }
  return met;
#endif
}

inline int BoxTree::Slabs::Meet(const Node& node, float max_distance, float t_in[kWidth]) const {
  // Slabs on four children at a time. On an axis the ray runs along, the huge inverse puts
  // the entry beyond any reach when the origin is outside the slab, and gives 0 to huge when
  // it is inside.
#if defined(__SSE2__)
  const __m128 reach = _mm_set1_ps(max_distance);
  auto group = [&](int g) {
    const __m128 x1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.lo[0] + g), origin[0]), inverse[0]);
    const __m128 x2 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.hi[0] + g), origin[0]), inverse[0]);
    const __m128 y1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.lo[1] + g), origin[1]), inverse[1]);
    const __m128 y2 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.hi[1] + g), origin[1]), inverse[1]);
    const __m128 z1 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.lo[2] + g), origin[2]), inverse[2]);
    const __m128 z2 = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(node.hi[2] + g), origin[2]), inverse[2]);
    const __m128 enter = _mm_max_ps(_mm_max_ps(_mm_setzero_ps(), _mm_min_ps(x1, x2)),
                                    _mm_max_ps(_mm_min_ps(y1, y2), _mm_min_ps(z1, z2)));
    const __m128 leave =
        _mm_min_ps(_mm_min_ps(reach, _mm_max_ps(x1, x2)), _mm_min_ps(_mm_max_ps(y1, y2), _mm_max_ps(z1, z2)));
    _mm_storeu_ps(t_in + g, enter);
    return _mm_movemask_ps(_mm_cmple_ps(enter, leave));
  };
  return EachFour(group) & node.used;
#else
  int met = 0;
  for (int c = 0; c < node.count; ++c) {
    float enter = 0, leave = max_distance;
    for (int i = 0; i < 3; ++i) {
      const float t1 = (node.lo[i][c] - origin[i]) * inverse[i];
      const float t2 = (node.hi[i][c] - origin[i]) * inverse[i];
      enter = std::max(enter, std::min(t1, t2));
      leave = std::min(leave, std::max(t1, t2));
    }
    t_in[c] = enter;
    if (enter <= leave) met |= 1 << c;
  }
  return met;
#endif
}

template <bool kNearestFirst, class Test, class Visit>
[[gnu::always_inline]] inline void BoxTree::Walk(const Test& test, float max_distance, Visit& visit) const {
  // Node bounds are grown when built, so the pruning distance needs no slack of its own.
  // The nearest child node met is walked next; the others wait on the stack, farther below
  // (in any order when the reach never shrinks).
  std::int32_t stack[kStackSize];
  float stack_enter[kNearestFirst ? kStackSize : 1];
  int top = 0;
  std::int32_t current = 0;
  for (;;) {
    const Node& node = nodes_[static_cast<std::size_t>(current)];
    float t_in[kWidth];
    const int met = test.Meet(node, max_distance, t_in);
    for (int boxes = met & node.boxes; boxes; boxes &= boxes - 1) {
      const std::int32_t box = ~node.child[std::countr_zero(static_cast<unsigned>(boxes))];
      if constexpr (kNearestFirst)
        max_distance = std::min(max_distance, visit(box));
      else
        visit(box);
    }
    int inner = met & ~node.boxes;
    if (inner) {
      int nearest = std::countr_zero(static_cast<unsigned>(inner));
      for (inner &= inner - 1; inner; inner &= inner - 1) {
        int c = std::countr_zero(static_cast<unsigned>(inner));
        if constexpr (kNearestFirst) {
          if (t_in[c] < t_in[nearest]) std::swap(c, nearest);
          int k = top++;
          for (; k > 0 && stack_enter[k - 1] < t_in[c]; --k) {
            stack[k] = stack[k - 1];
            stack_enter[k] = stack_enter[k - 1];
          }
          stack[k] = node.child[c];
          stack_enter[k] = t_in[c];
        } else {
          stack[top++] = node.child[c];
        }
      }
      current = node.child[nearest];
      continue;
    }
    // The next waiting node, when still within reach.
    if constexpr (kNearestFirst) {
      do {
        if (top == 0) return;
        --top;
      } while (stack_enter[top] > max_distance);
    } else {
      if (top == 0) return;
      --top;
    }
    current = stack[top];
  }
}

}  // namespace engine
