#include "game/themes/theme_item_load.h"

#include <algorithm>
#include <string>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/catalogue/shop_theme_records.h"
#include "game/spawners/theme_item_spawner.h"
#include "game/themes/shop_theme_item_ui_manager.h"
#include "game/themes/theme_item_button_controller.h"

namespace ThemeSelection {

namespace {
// Nothing of the spawner is loading or being made (or there is no spawner).
bool SpawnerIdle() {
  auto spawner = ThemeItemSpawner::Instance();
  return !spawner || spawner->CheckAllLoaded();
}
}  // namespace

engine::Ref<ThemeItemLoad> TabBuilderOf(engine::GameObject& cell) {
  for (engine::Transform* t = cell.transform().parent(); t; t = t->parent())
    if (auto builder = t->gameObject().GetComponent<ThemeItemLoad>()) return builder;
  return {};
}

void ThemeItemLoad::OnEnable() {
  if (_datas.empty()) StartRoutine(LoadItems());
}

void ThemeItemLoad::OnDisable() {
  // The routine stops with the switch-off; whatever it asked for and has not received yet is
  // refused when it arrives.
  building_ = accepting_ = false;
  requested_ = arrived_ = 0;
  engine::World& world = gameObject().world();
  for (const auto& cell : gameObject().GetComponentsInChildren<ThemeItemButtonController>(true))
    if (cell) world.DestroyImmediate(cell->gameObject());
  _datas.clear();
}

bool ThemeItemLoad::TakeCell(engine::GameObject& cell) {
  engine::Transform* parent = cell.transform().parent();
  if (!accepting_ || arrived_ >= requested_ || !contentTransform || parent != &contentTransform->transform())
    return false;
  ++arrived_;
  if (auto view = cell.GetComponent<ShopThemeItemUiManager>(); view && view->shopItemData)
    cell.SetName("Cell" + std::to_string(view->shopItemData->index));
  return true;
}

engine::Routine ThemeItemLoad::LoadItems() {
  building_ = true;
  if (loader) loader->SetActive(true);
  if (contentTransform) contentTransform->SetActive(false);
  co_await engine::WaitForEndOfFrame{};

  // Cells asked for by an earlier build are delivered (and refused) before this one asks.
  co_await engine::WaitUntil{SpawnerIdle};

  std::vector<ShopItemData> records = LoadShopThemeRecords(engine::ResourceFolder::Of(gameObject().world()), itemType);
  std::stable_sort(records.begin(), records.end(),
                   [](const ShopItemData& a, const ShopItemData& b) { return a.index < b.index; });
  _datas = records;

  auto spawner = ThemeItemSpawner::Instance();
  if (!spawner && !_datas.empty())
    engine::Log::Error("[ThemeItemLoad] No theme-cell spawner in the loaded scenes; the " + ItemTypeName(itemType) +
                       " tab stays empty");
  requested_ = spawner && contentTransform ? static_cast<int>(_datas.size()) : 0;
  arrived_ = 0;
  accepting_ = true;
  for (int i = 0; i < requested_; ++i)
    spawner->SpawnItem({contentTransform->transform().SelfAs<engine::Transform>(), _datas[static_cast<std::size_t>(i)]});

  // Every requested cell has arrived, or the spawner has nothing left to deliver (a cell it
  // could not make is logged by the spawner).
  co_await engine::WaitUntil{[this] { return arrived_ >= requested_ || SpawnerIdle(); }};
  accepting_ = false;
  if (arrived_ < requested_)
    engine::Log::Warning("[ThemeItemLoad] " + std::to_string(arrived_) + " of " + std::to_string(requested_) + " " +
                         ItemTypeName(itemType) + " cells arrived");

  co_await engine::WaitForSeconds{kThemeItemLoad.fillStep};
  if (contentTransform)
    for (const auto& view : contentTransform->GetComponentsInChildren<ShopThemeItemUiManager>(true))
      if (view) view->Set_Button_Data();

  co_await engine::WaitForSeconds{kThemeItemLoad.fillStep};
  if (contentTransform)
    for (const auto& tap : contentTransform->GetComponentsInChildren<ThemeItemButtonController>(true))
      if (tap) tap->Set_Button_Ui();

  co_await engine::WaitForSeconds{kThemeItemLoad.fillStep};
  if (loader) loader->SetActive(false);
  if (contentTransform) contentTransform->SetActive(true);
  building_ = false;
  onLoadComplete.Invoke();
}

}  // namespace ThemeSelection
