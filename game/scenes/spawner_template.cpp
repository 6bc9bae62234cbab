/*
 * Builds the object that carries the spawners and the content references they draw on.
 * Registration hands over BuildSpawner as the builder; when it runs on a new object, it adds each
 * spawner and gives it references made from content keys. The car list depends on saved state, the
 * selected car theme, while the trail and character lists span the whole range of themes.
 */
#include "game/scenes/spawner_template.h"

#include <string>
#include <vector>

#include "game/spawners/content_keys.h"
#include "game/scenes/templates/template_parts.h"
#include "game/spawners/car_spawner.h"
#include "game/spawners/car_trail_spawner.h"
#include "game/spawners/charecter_spawner.h"
#include "game/spawners/environment_object_spawner.h"
#include "game/spawners/road_spawner.h"
#include "game/spawners/theme_item_spawner.h"
#include "game/state/theme_saved_data_manager.h"

namespace {

// Keeps the order of the keys and any duplicates, so a reference sits at the same index as its
// key; no keys give an empty list.
std::vector<ContentRef> References(const std::vector<std::string>& keys) {
  std::vector<ContentRef> references;
  for (const std::string& key : keys) references.push_back(MakeContentReference(key));
  return references;
}

// Themes count from 1 but the list from 0, so theme n lands at index n - 1: with a count of 3,
// keyOf gets 1, 2 and 3, and theme 3 is entry 2.
template <class KeyOf>
std::vector<ContentRef> ThemeReferences(int count, KeyOf keyOf) {
  std::vector<std::string> keys;
  for (int theme = 1; theme <= count; ++theme) keys.push_back(keyOf(theme));
  return References(keys);
}

// The cars of the selected car theme; theme 1's for a number without templates.
std::vector<ContentRef> CarReferences() {
  int theme = ThemeSavedDataManager::CarThemeNumber();
  // The fallback changes only this local number; the saved choice stays as it was.
  if (theme < 1 || theme > content_keys::kCarThemeCount) theme = 1;
  return References({content_keys::Car(theme, CarType::X3), content_keys::Car(theme, CarType::X4),
                     content_keys::Car(theme, CarType::X5)});
}

void BuildSpawner(engine::GameObject& root) {
  root.AddComponent<CarSpawner>()->SetCarReferences(CarReferences());
  root.AddComponent<CarTrailSpawner>()->SetCarTrailReference(
      ThemeReferences(content_keys::kTrailThemeCount, content_keys::CarTrail));
  root.AddComponent<CharecterSpawner>()->SetCharecterReferences(
      ThemeReferences(content_keys::kCharecterThemeCount, content_keys::Charecter));

  auto environment = root.AddComponent<EnvironmentObjectSpawner>();
  environment->SetEnvironmentObjects(References(content_keys::Obstacles()));
  environment->SetWallReference(MakeContentReference(content_keys::kWall));
  environment->SetWallCornerReference(MakeContentReference(content_keys::kWallCorner));

  root.AddComponent<RoadSpawner>()->SetRoadReference(References(content_keys::RoadPieces()));

  using ItemType = ShopItemData::ItemType;
  root.AddComponent<ThemeItemSpawner>()->SetCellReferences({
      MakeContentReference(content_keys::ShopCell(ItemType::Car)),
      MakeContentReference(content_keys::ShopCell(ItemType::Environment)),
      MakeContentReference(content_keys::ShopCell(ItemType::Road)),
      MakeContentReference(content_keys::ShopCell(ItemType::Trail)),
      MakeContentReference(content_keys::ShopCell(ItemType::Charecter)),
  });
}

}  // namespace

void RegisterSpawnerTemplate(engine::World& world) {
  template_parts::RegisterTemplate(world, content_keys::kSpawner, "Spawner", {content_keys::kSpawnerLabel},
                                   BuildSpawner);
}
