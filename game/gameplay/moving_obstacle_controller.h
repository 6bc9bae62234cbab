#pragma once
// A walking person of the board. For now it takes its path and stands on the first point;
// the walk itself comes with the walking-people behaviour.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "game/level/level_data.h"

class MovingObstacleController : public engine::Component {
 public:
  // Each point becomes (x, -4, z); the person is put on the first one. An empty path changes
  // nothing but the stored list.
  void Set_Path(const std::vector<Float_Vector>& path);

  const std::vector<engine::Vector3>& PathData() const { return _listPathData; }

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  std::vector<engine::Vector3> _listPathData;
  const float _offSetInY = -4;
};
