/*
 * Picks a cell template by the record's category and queues it with the spawner base, which later
 * asks back for the parent and the set-up of the new cell.
 */
#include "game/spawners/theme_item_spawner.h"

#include <stdexcept>
#include <string>


void ThemeItemSpawner::SpawnItem(ThemeItemClass item) {
  const ContentRef& reference = CellFor(item.ShopItemData.itemType);
  // The reference points into cells_ and not into item, so it stays valid when item is moved away
  // here.
  SpawnObject(reference, std::move(item));
}

const ContentRef& ThemeItemSpawner::CellFor(ShopItemData::ItemType itemType) const {
  switch (itemType) {
    case ShopItemData::ItemType::Car: return cells_.carThemeItem;
    case ShopItemData::ItemType::Environment: return cells_.environmentThemeItem;
    case ShopItemData::ItemType::Road: return cells_.roadThemeItem;
    case ShopItemData::ItemType::Trail: return cells_.trailThemeItem;
    case ShopItemData::ItemType::Charecter: return cells_.charecterThemeItem;
  }
  // Reached only by a number outside the enum, and before anything is requested.
  throw std::out_of_range("itemType: no theme category " + std::to_string(static_cast<int>(itemType)));
}

std::optional<engine::Transform*> ThemeItemSpawner::ParentFor(const ThemeItemClass& item) const {
  return GivenParent(item.Parent);
}

void ThemeItemSpawner::SetUp(engine::GameObject& cell, const ThemeItemClass& item) {
  if (setUpCell) setUpCell(cell, item);
}
