/*
 * Chains loose path points into a walking order by going to the nearest unused point each time. A
 * long jump throws the chain away and starts again on the reversed list.
 */
#include "tools/levelgen/path_order.h"

#include <algorithm>
#include <cmath>

namespace levelgen {
namespace {
float Distance(const Float_Vector& a, const Float_Vector& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float SquaredDistance(const Float_Vector& a, const Float_Vector& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}
}  // namespace

// Points at x 10, 0, 20 first give 10, 0 and then a jump of 20; reversed, they give 20, 10, 0.
std::vector<Float_Vector> WalkingOrder(std::vector<Float_Vector> points) {
  if (points.empty()) return {};
  int attempt = 1;
  std::vector<Float_Vector> result;
  while (true) {
    result.assign(1, points[0]);
    bool restarted = false;
    while (result.size() < points.size()) {
      Float_Vector best = points[0];
      // With no candidate left, as when points repeat, this 1000 counts as a long jump, and on the
      // last attempt points[0] fills the place.
      float bestDistance = 1000;
      const Float_Vector last = result.back();
      for (const Float_Vector& q : points) {
        if (SquaredDistance(q, last) < 1e-10f) continue;
        if (std::find(result.begin(), result.end(), q) != result.end()) continue;
        const float d = Distance(last, q);
        if (d < bestDistance) {
          best = q;
          bestDistance = d;
        }
      }
      if (attempt <= 19 && bestDistance > 15) {
        std::reverse(points.begin(), points.end());
        ++attempt;
        restarted = true;
        break;
      }
      result.push_back(best);
    }
    if (!restarted) return result;
  }
}

}  // namespace levelgen
