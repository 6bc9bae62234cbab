#pragma once
// The street lamps around the block plane: four corner lamps 10 in from its corners and
// evenly spaced lamps between them, never more than 150 apart along an edge.
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/math/vector.h"
#include "game/level/board_geometry.h"
#include "game/base/singleton_component.h"

namespace street_lamps {

inline constexpr float kDistanceToMaintain = 150;

// The lamps strictly between two corner lamps, from the corner with the greater z (along z)
// or the greater x (along x; b on a tie).
std::vector<engine::Vector3> GiveBetweenPosition(engine::Vector3 a, engine::Vector3 b,
                                                 float distanceToMaintain = kDistanceToMaintain);
// Corners top-left, top-right, bottom-left, bottom-right; then the left, top, right and
// bottom edges. block: the block plane's collider bounds (top and bottom unused).
std::vector<engine::Vector3> LampPositions(const board::LotBounds& block, float y,
                                           float distanceToMaintain = kDistanceToMaintain);

}  // namespace street_lamps

class LightController : public SingletonComponent<LightController> {
 public:
  engine::Ref<engine::GameObject> blockPlane;     // set in the scene; has a box collider
  std::shared_ptr<engine::Template> sideLamp;     // set in the scene

  // One lamp per position, unturned, under this object. Nothing without a block plane
  // collider or a lamp template.
  void SetLamp();
  std::vector<engine::Vector3> GiveBetweenPosition(engine::Vector3 a, engine::Vector3 b) const {
    return street_lamps::GiveBetweenPosition(a, b, _distanceToMaintain);
  }

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  const float _distanceToMaintain = street_lamps::kDistanceToMaintain;
};
