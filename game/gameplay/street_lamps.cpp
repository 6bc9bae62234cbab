/*
 * Places lamps at the inset corners of a block and along the edges between them. SetLamp takes the
 * bounds from the block plane's collider and the height from its transform, LampPositions lists
 * the points, and each point gets one instance of the lamp template.
 */
#include "game/gameplay/street_lamps.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

namespace street_lamps {

std::vector<engine::Vector3> GiveBetweenPosition(engine::Vector3 a, engine::Vector3 b, float distanceToMaintain) {
  // The z difference alone picks the axis: from 3 upwards the lamps run along z, below that along
  // x.
  const bool alongZ = std::abs(a.z - b.z) >= 3;
  const float length = alongZ ? std::abs(a.z - b.z) : std::abs(a.x - b.x);
  engine::Vector3 start;
  if (alongZ)
    start = a.z > b.z ? a : b;
  else
    start = a.x > b.x ? a : b;
  const engine::Vector3 direction = alongZ ? engine::Vector3{0, 0, -1} : engine::Vector3{-1, 0, 0};
  // The edge is cut into c equal parts with lamps on the inner cuts: length 400 at spacing 150
  // gives c = 3 and lamps at about 133.3 and 266.7. A length of 150 or less gives none.
  const int c = static_cast<int>(std::ceil(length / distanceToMaintain));
  std::vector<engine::Vector3> lamps;
  for (int k = 1; k <= c - 1; ++k) lamps.push_back(start + direction * (length / static_cast<float>(c) * static_cast<float>(k)));
  return lamps;
}

std::vector<engine::Vector3> LampPositions(const board::LotBounds& block, float y, float distanceToMaintain) {
  const engine::Vector3 topLeft{block.minX + 10, y, block.maxZ - 10};
  const engine::Vector3 topRight{block.maxX - 10, y, block.maxZ - 10};
  const engine::Vector3 bottomLeft{block.minX + 10, y, block.minZ + 10};
  const engine::Vector3 bottomRight{block.maxX - 10, y, block.minZ + 10};
  std::vector<engine::Vector3> lamps{topLeft, topRight, bottomLeft, bottomRight};
  // Each corner belongs to two edges, but GiveBetweenPosition leaves out the end points, so no
  // corner is listed twice.
  for (auto [a, b] : {std::pair{topLeft, bottomLeft}, std::pair{topLeft, topRight}, std::pair{topRight, bottomRight},
                      std::pair{bottomLeft, bottomRight}})
    for (const engine::Vector3& lamp : GiveBetweenPosition(a, b, distanceToMaintain)) lamps.push_back(lamp);
  return lamps;
}

}  // namespace street_lamps

void LightController::SetLamp() {
  auto collider = blockPlane ? blockPlane->GetComponent<engine::BoxCollider>() : engine::Ref<engine::BoxCollider>();
  if (!collider || !sideLamp) {
    engine::Log::Warning("[LightController] No block plane collider or lamp template; no street lamps");
    return;
  }
  const board::LotBounds block = board::LotBoundsOf(collider->bounds());
  const float y = blockPlane->transform().position().y;
  engine::World& world = gameObject().world();
  // The instances are not recorded here, so each call adds a complete set of lamps.
  for (const engine::Vector3& position : street_lamps::LampPositions(block, y, _distanceToMaintain))
    world.Instantiate(*sideLamp, position, engine::Quaternion(), &transform());
}
