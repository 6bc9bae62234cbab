/*
 * Turns the lot's bounds and the points of a level record into world positions. LotBoundsOf comes
 * first, since the ring, the wall test and the half turn all work from its result. ExitRing lays
 * out the route around the lot as an ordered list, and NearestRingIndex maps a position back to an
 * index in that list. The walking-path functions work on the record's points alone. Nothing is
 * kept between calls.
 */
#include "game/level/board_geometry.h"

#include <algorithm>
#include <cmath>

namespace board {

namespace {
engine::Vector3 V(const Float_Vector& p) { return {p.x, p.y, p.z}; }
Float_Vector F(engine::Vector3 p) { return {p.x, p.y, p.z}; }
}  // namespace

LotBounds LotBoundsOf(const engine::Bounds& bounds) {
  const engine::Vector3 lo = bounds.min(), hi = bounds.max();
  return {lo.x, hi.x, lo.z, hi.z, bounds.center.y + bounds.extents.y, bounds.center.y - bounds.extents.y};
}

std::vector<engine::Vector3> ExitRing(const LotBounds& lot, float scaleX, float scaleZ) {
  // The cut drops a partial cell: a scale of 6.9 gives 6 points along that side.
  const int sx = static_cast<int>(scaleX);  // toward zero
  const int sz = static_cast<int>(scaleZ);
  std::vector<engine::Vector3> ring;
  // The max keeps a negative scale from turning into a huge unsigned size. A lot of 4 by 4 gives
  // 59 points.
  ring.reserve(static_cast<std::size_t>(std::max(0, 2 * sx + 2 * sz + 43)));
  const auto f = [](int i) { return static_cast<float>(i); };
  for (int i = 0; i < sx; ++i) ring.push_back({lot.minX + 5 + 10 * f(i), lot.top, lot.maxZ + 15});
  ring.push_back({lot.maxX + 15, lot.top, lot.maxZ + 15});
  for (int i = 0; i < sz; ++i) ring.push_back({lot.maxX + 15, lot.top, lot.maxZ + 5 - 10 * f(i)});
  ring.push_back({lot.maxX + 15, lot.top, lot.minZ - 15});
  // From here on the points lie at the lot's bottom height instead of its top.
  for (int i = 0; i < sx; ++i) ring.push_back({lot.maxX - 5 - 10 * f(i), lot.bottom, lot.minZ - 15});
  ring.push_back({lot.minX - 15, lot.bottom, lot.minZ - 15});
  // Runs on past the lot's far edge to form the exit road: with minZ -20 and sz 4 it adds 44
  // points, from z -15 to z 415.
  for (int i = 0; i <= sz + 39; ++i) ring.push_back({lot.minX - 15, lot.bottom, lot.minZ + 5 + 10 * f(i)});
  return ring;
}

// Returns an index rather than a success flag: 0 stands both for the first ring point and for an
// empty ring or a position out of reach, so callers cannot tell these apart.
int NearestRingIndex(const std::vector<engine::Vector3>& ring, engine::Vector3 position) {
  float limit = kNearestRingLimit;
  const engine::Vector3* nearest = nullptr;
  for (const engine::Vector3& q : ring) {
    const float distance = engine::Vector3::Distance(q, position);
    if (distance <= limit) {
      limit = distance;
      nearest = &q;
    }
  }
  // A point the ring repeats counts at its first place; looked up once, for the winner only.
  return nearest ? static_cast<int>(std::find(ring.begin(), ring.end(), *nearest) - ring.begin()) : 0;
}

bool IsNearUpperOrLowerLine(float minZ, float maxZ, float z) {
  return std::min(std::abs(minZ - z), std::abs(maxZ - z)) <= kCheckDistance;
}

bool IsNearBoundary(const LotBounds& lot, float x, float z) {
  return std::abs(lot.minZ - z) <= kCheckDistance || std::abs(lot.maxZ - z) <= kCheckDistance ||
         std::abs(lot.minX - x) <= kCheckDistance || std::abs(lot.maxX - x) <= kCheckDistance;
}

ObstaclePlacement PlaceObstacle(const LotBounds& lot, const Float_Vector& cell) {
  ObstaclePlacement placement;
  placement.position = {cell.x, kOffSetInY, cell.z};
  placement.wall = IsNearBoundary(lot, cell.x, cell.z);
  // A corner cell is near both kinds of edge; the z test decides, so it is turned like the top and
  // bottom walls.
  if (placement.wall && IsNearUpperOrLowerLine(lot.minZ, lot.maxZ, cell.z)) placement.rotation = {0, 90, 0};
  return placement;
}

// Returns as many points as it is given. The first point of the list starts the chain, so the
// input order decides which end is tried first.
std::vector<Float_Vector> OrderSinglePath(const std::vector<Float_Vector>& points, std::uint64_t* comparisons) {
  std::vector<engine::Vector3> p;
  p.reserve(points.size());
  for (const Float_Vector& point : points) p.push_back(V(point));
  if (p.empty()) return {};
  std::uint64_t compared = 0;
  // taken[i]: p[i] equals a point already in the chain. Kept up to date as points join, so
  // a step looks at every point once rather than searching the chain for each.
  std::vector<bool> taken(p.size());
  std::vector<engine::Vector3> result;
  result.reserve(p.size());
  const auto join = [&](engine::Vector3 point) {
    result.push_back(point);
    for (std::size_t i = 0; i < p.size(); ++i)
      if (p[i] == point) taken[i] = true;
    compared += p.size();
  };
  const auto start = [&] {
    result.clear();
    // The marks go by index into p, so they are void once p has been reversed and must be rebuilt
    // with the chain.
    taken.assign(p.size(), false);
    join(p[0]);
  };
  int attempt = 1;
  start();
  // Ends because each pass either adds a point or uses up one of the 19 restarts.
  while (result.size() < p.size()) {
    engine::Vector3 best = p[0];
    float bestDistance = 1000;
    const engine::Vector3 last = result.back();
    for (std::size_t i = 0; i < p.size(); ++i) {
      const engine::Vector3 q = p[i];
      // Also skips points within 0.00001 units of the last one, even if they are not equal to it.
      if ((q - last).SqrMagnitude() < 1e-10f || taken[i]) continue;
      const float distance = engine::Vector3::Distance(last, q);
      if (distance < bestDistance) {
        best = q;
        bestDistance = distance;
      }
    }
    compared += p.size();
    // For x values 10, 0, 20, 30 the chain goes 10, 0 and then faces a jump of 20. Reversed, it
    // starts at 30 and runs 30, 20, 10, 0. After the 19th restart the list is in reversed order
    // and long jumps are accepted.
    if (attempt <= 19 && bestDistance > 15) {
      std::reverse(p.begin(), p.end());
      ++attempt;
      start();
      continue;
    }
    join(best);
  }
  if (comparisons) *comparisons += compared;
  std::vector<Float_Vector> ordered;
  ordered.reserve(result.size());
  for (const engine::Vector3& point : result) ordered.push_back(F(point));
  return ordered;
}

// Writes problem only when points are left over, so the caller should pass in an empty string.
// With counts 3 and 2, seven points give two groups and a message about the last two points.
std::vector<std::vector<Float_Vector>> GroupPaths(const std::vector<Float_Vector>& points,
                                                  const std::optional<std::vector<int>>& counts,
                                                  std::string* problem) {
  std::vector<std::vector<Float_Vector>> groups;
  std::vector<Float_Vector> current;
  std::size_t used = 0;  // points handed out in complete groups
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::size_t group = groups.size();
    if (!counts || group >= counts->size()) {
      if (problem)
        *problem = "walking path " + std::to_string(group) + " has no point count; its " +
                   std::to_string(points.size() - used) + " points form no path";
      return groups;
    }
    current.push_back(points[i]);
    // A count of 0 or less never equals the size, so that group swallows all remaining points and
    // is reported after the loop.
    if (static_cast<int>(current.size()) == (*counts)[group]) {
      groups.push_back(std::move(current));
      current.clear();
      used = i + 1;
    }
  }
  if (!current.empty() && problem)
    *problem = "the last " + std::to_string(current.size()) + " walking-path points form no complete path";
  return groups;
}

// Mirrors x and z within the bounds and keeps the height: with minX -20 and maxX 30, x 25 becomes
// -15. Applying it twice gives the point back.
engine::Vector3 ReversePosition(const LotBounds& lot, engine::Vector3 p) {
  return {lot.minX + lot.maxX - p.x, p.y, lot.minZ + lot.maxZ - p.z};
}

}  // namespace board
