/*
 * Applies the selected theme's texture to the shared road material at start and passes road pieces
 * on to the spawner. The add methods leave positions and turns to road_layout, and Request hands
 * each resulting piece to RoadSpawner.
 */
#include "game/gameplay/road_controller.h"

#include "engine/content/resource_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/texture_loader.h"
#include "game/spawners/road_spawner.h"
#include "game/state/theme_saved_data_manager.h"

std::string RoadController::TexturePath(int roadTheme) {
  return "Road/RoadTexture/road-texture" + std::to_string(roadTheme);
}

void RoadController::Start() {
  if (auto material = GetMaterial()) {
    // Without a texture the material keeps the base map it already has.
    if (auto texture = GetTexture())
      material->SetTexture(engine::Material::kBaseMap, std::move(texture));
  } else {
    engine::Log::Warning("[RoadController] No road material at " + _objectPath + "RoadMaterial");
  }
}

std::shared_ptr<engine::Material> RoadController::GetMaterial() {
  // Only a successful load is kept; after a failed one the pointer stays null and the next call
  // tries again.
  if (!_roadMaterial)
    _roadMaterial =
        engine::ResourceFolder::Of(gameObject().world()).Load<engine::Material>(_objectPath + "RoadMaterial");
  return _roadMaterial;
}

std::shared_ptr<const engine::Texture> RoadController::GetTexture() const {
  return engine::LoadTexture(engine::ResourceFolder::Of(gameObject().world()),
                             TexturePath(ThemeSavedDataManager::RoadThemeNumber()));
}

std::shared_ptr<engine::Template> RoadController::Get_Object(std::string_view name) const {
  return engine::ResourceFolder::Of(gameObject().world()).Load<engine::Template>(_objectPath + std::string(name));
}

void RoadController::Request(const std::vector<road_layout::RoadPiece>& pieces) {
  auto spawner = RoadSpawner::Instance();
  // Pieces requested while there is no spawner are dropped, not queued, so the spawner has to
  // exist before roads are added.
  if (!spawner) return;
  // The enum value is sent as the road type number, so PieceType must keep the order of
  // content_keys::RoadPieces.
  for (const road_layout::RoadPiece& piece : pieces)
    spawner->SpawnRoad({piece.position, piece.rotation}, static_cast<int>(piece.type));
}

void RoadController::LeftOrRightRoadAdd(const board::LotBounds& lot, float x) {
  Request(road_layout::LeftOrRightRoad(lot, x));
}

void RoadController::UpOrDownRoadAdd(const board::LotBounds& lot, float z) {
  Request(road_layout::UpOrDownRoad(lot, z));
}

void RoadController::Out_Road(const board::LotBounds& lot, float x) {
  Request(road_layout::OutRoad(lot, x, roadWidth));
}

void RoadController::Add_Road_Corner(const board::LotBounds& lot) {
  Request(road_layout::RoadCorners(lot, roadWidth));
}
