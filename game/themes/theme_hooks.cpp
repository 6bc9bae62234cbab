/*
 * Assigns the spawner's setUpCell callback, which ties a new cell to its record and its tab's
 * build.
 */
#include "game/themes/theme_hooks.h"

#include "engine/core/world.h"
#include "game/spawners/theme_item_spawner.h"
#include "game/themes/shop_theme_item_ui_manager.h"
#include "game/themes/theme_item_load.h"

void InstallThemeHooks() {
  ThemeItemSpawner::setUpCell = [](engine::GameObject& cell, const ThemeItemSpawner::ThemeItemClass& item) {
    // The record goes in before TakeCell, which reads its index to name the cell: index 3 gives
    // "Cell3".
    if (auto view = cell.GetComponent<ThemeSelection::ShopThemeItemUiManager>()) view->shopItemData = item.ShopItemData;
    if (auto tab = ThemeSelection::TabBuilderOf(cell); tab && !tab->TakeCell(cell)) cell.world().DestroyImmediate(cell);
  };
}
