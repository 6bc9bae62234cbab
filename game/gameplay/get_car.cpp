/*
 * Turns the JSON record of the current car theme into materials and mesh names for the cars.
 * Set_Car_Data loads the record into _carThemeData, and the getters read from it by car type, so
 * it has to run first and again after a theme change. A missing record or a short list leads to
 * empty results, not to an exception.
 */
#include "game/gameplay/get_car.h"

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "game/level/level_selection.h"
#include "game/flow/game_manager.h"
#include "game/state/theme_saved_data_manager.h"

namespace {
// Both challenge types dress cars alike; another value is an error.
void CheckChallengeType() {
  if (GameManager::Instance) RequireKnownChallengeType(GameManager::Instance->challengeType);
}

// One index serves both the texture and the mesh list, so the two must keep the same order.
std::size_t IndexOf(CarType type) {
  switch (type) {
    case CarType::X5: return 2;
    case CarType::X4: return 1;
    default: return 0;
  }
}
}  // namespace

GetCar::GetCar() : MainTex("_BaseMap") {}

std::string GetCar::ThemePath(int themeNumber) { return "Car/CarThemeData/Theme" + std::to_string(themeNumber); }

CarType GetCar::Get_CarType(const engine::Vector3& footprint) { return CarTypeOf(footprint.x, footprint.z); }

void GetCar::Set_Car_Data() {
  CheckChallengeType();
  const std::string path = ThemePath(ThemeSavedDataManager::CarThemeNumber());
  // Cleared before loading, so a failed load leaves no record instead of the previous theme's.
  _carThemeData.reset();
  const std::shared_ptr<engine::TextAsset> text =
      engine::ResourceFolder::Of(gameObject().world()).Load<engine::TextAsset>(path);
  if (!text) {
    engine::Log::Error("[GetCar] No car theme record at " + path);
    return;
  }
  std::string error;
  _carThemeData = engine::json::ParseRecord<CarThemeData>(text->text(), engine::json::MatchCase::IgnoreCase, &error);
  if (!_carThemeData) engine::Log::Error("[GetCar] Car theme record " + path + " does not map: " + error);
}

// Builds a new material on each call and never returns null; without a record it is simply
// unfilled.
std::shared_ptr<CarMaterial> GetCar::MaterialWithTexture(std::size_t index) const {
  auto material = std::make_shared<CarMaterial>();
  if (!_carThemeData) return material;
  material->baseMaterial = _carThemeData->material;
  const auto& textures = _carThemeData->textures;
  material->textures[MainTex] = index < textures.size() ? textures[index] : std::string();
  return material;
}

std::shared_ptr<CarMaterial> GetCar::GetMaterial(CarType type) const {
  CheckChallengeType();
  return MaterialWithTexture(IndexOf(type));
}

std::string GetCar::Get_Mesh(CarType type) const {
  if (!_carThemeData) return {};
  const std::size_t index = IndexOf(type);
  return index < _carThemeData->mesh.size() ? _carThemeData->mesh[index] : std::string();
}

// Index 1 is the texture that X4 cars get.
std::shared_ptr<CarMaterial> GetCar::GetUnblockCarUniqueMaterial() const { return MaterialWithTexture(1); }
