/*
 * Registers the game's content templates and theme records with a world, then gives
 * ThemeSavedDataManager a loader that reads those records by item type.
 */
#include "game/scenes/game_content.h"

#include "engine/content/content_catalogue.h"
#include "engine/content/resource_folder.h"
#include "game/catalogue/shop_theme_records.h"
#include "game/spawners/content_keys.h"
#include "game/scenes/spawner_template.h"
#include "game/scenes/templates/content_templates.h"
#include "game/state/theme_saved_data_manager.h"

void RegisterGameContent(engine::World& world) {
  // The spawner key stands for the whole set: once it is valid, the records and the loader are
  // skipped too.
  if (engine::ContentCatalogue::Of(world).RuntimeKeyIsValid(content_keys::kSpawner)) return;
  RegisterCarTemplates(world);
  RegisterCarTrailTemplates(world);
  RegisterCharecterTemplates(world);
  RegisterEnvironmentTemplates(world);
  RegisterRoadTemplates(world);
  RegisterShopCellTemplates(world);
  RegisterSpawnerTemplate(world);

  RegisterShopThemeRecords(engine::ResourceFolder::Of(world));
  ThemeSavedDataManager::SetCatalogueLoader([](ShopItemData::ItemType itemType) {
    // The loader captures no world: it asks for the current one at each call, and without one
    // returns an empty list.
    if (!engine::World::HasCurrent()) return std::vector<ShopItemData>{};
    return LoadShopThemeRecords(engine::ResourceFolder::Current(), itemType);
  });
}
