#include "game/gameplay/road_controller.h"

#include "engine/content/resource_folder.h"
#include "engine/core/game_object.h"

std::shared_ptr<engine::Material> RoadController::GetMaterial() {
  if (!_roadMaterial)
    _roadMaterial =
        engine::ResourceFolder::Of(gameObject().world()).Load<engine::Material>(_objectPath + "RoadMaterial");
  return _roadMaterial;
}
