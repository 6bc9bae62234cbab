#pragma once
// Spawns the cells of a theme-shop tab and gives each cell its theme record.
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/catalogue/shop_item_data.h"
#include "game/spawners/spawner.h"

namespace theme_item_spawner {
struct ThemeItemClass {
  engine::Ref<engine::Transform> Parent;  // instantiated under it (the tab's content)
  ::ShopItemData ShopItemData;            // the theme record of the cell
};
}  // namespace theme_item_spawner

class ThemeItemSpawner : public Spawner<ThemeItemSpawner, theme_item_spawner::ThemeItemClass> {
 public:
  using ThemeItemClass = theme_item_spawner::ThemeItemClass;

  // Registered by the theme shop's layer: hands a new cell its theme record.
  static inline std::function<void(engine::GameObject&, const ThemeItemClass&)> setUpCell;

  // Spawns the cell template of the record's category; throws std::out_of_range naming
  // "itemType" for a category outside the five.
  void SpawnItem(ThemeItemClass item);

  // --- Set by the "Spawner" template: one cell template per category
  struct CellReferences {
    ContentRef carThemeItem, environmentThemeItem, roadThemeItem, trailThemeItem, charecterThemeItem;
  };
  void SetCellReferences(CellReferences references) { cells_ = std::move(references); }
  const CellReferences& Cells() const { return cells_; }

 protected:
  std::optional<engine::Transform*> ParentFor(const ThemeItemClass& item) const override;
  void SetUp(engine::GameObject& cell, const ThemeItemClass& item) override;

 private:
  const ContentRef& CellFor(ShopItemData::ItemType itemType) const;

  CellReferences cells_;
};
