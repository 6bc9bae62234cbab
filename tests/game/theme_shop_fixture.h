#pragma once
// The theme shop in a running game: launched to the home screen over the built play scene,
// the shop opened with the home screen's theme button, tabs and cells pressed as a player
// presses them, and the tab pages, builders and cells at hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/themes/panel_contoller.h"
#include "game/themes/shop_other_item_view_controller.h"
#include "game/themes/shop_theme_item_ui_manager.h"
#include "game/themes/theme_item_load.h"
#include "game/themes/theme_selection_screen_controller.h"
#include "play_fixture.h"

namespace theme_shop_test {

using ItemType = ShopItemData::ItemType;
using ButtonState = ThemeSelection::ButtonState;
using Popup = GeneralDataManager::Popup;
using ThemeSelection::PanelContoller;
using ThemeSelection::ShopOtherItemViewController;
using ThemeSelection::ShopThemeItemUiManager;
using ThemeSelection::ThemeItemLoad;
using ThemeSelection::ThemeSelectionScreenController;

constexpr int kThemesPerTab = 4;

class ThemeShopTest : public play_test::PlayTest {
 protected:
  // The home screen over the built play scene, the splash gone.
  void Home() {
    LaunchAndSettle();
    GameManager::Instance->splashScreen->SetActive(false);
  }

  // --- Pressing
  // Presses the button of the active object of that name; false when there is none.
  bool Press(const std::string& name) {
    auto object = world().Find(name);
    if (!object) return false;
    auto button = object->GetComponent<engine::Button>();
    if (!button) return false;
    button->Press();
    return true;
  }
  // The home screen's theme button, then frames until the car tab is built.
  engine::Ref<ThemeSelectionScreenController> OpenShop() {
    EXPECT_TRUE(Press("ThemeButton"));
    Step();
    EXPECT_TRUE(RunUntilBuilt(0)) << "the car tab is built";
    return Shop();
  }
  // Presses the tab's button and runs until its page is built.
  bool ShowTab(int tab) {
    if (!Press("Tab" + std::to_string(tab))) return false;
    return RunUntilBuilt(tab);
  }
  bool PressCell(int number) { return Press("Cell" + std::to_string(number)); }

  // --- The popup's parts
  static engine::Ref<ThemeSelectionScreenController> Shop() {
    return engine::World::Current().FindObjectOfType<ThemeSelectionScreenController>();
  }
  static engine::Ref<PanelContoller> Panels() { return engine::World::Current().FindObjectOfType<PanelContoller>(); }
  static engine::Ref<engine::GameObject> Page(int tab) {
    auto panels = Panels();
    if (!panels || tab < 0 || tab >= static_cast<int>(panels->tabsViewPort.size())) return {};
    auto viewport = panels->tabsViewPort[static_cast<std::size_t>(tab)];
    return viewport ? viewport->transform().parent()->gameObject().SelfRef() : engine::Ref<engine::GameObject>{};
  }
  static engine::Ref<ThemeItemLoad> Builder(int tab) {
    auto page = Page(tab);
    return page ? page->GetComponent<ThemeItemLoad>() : engine::Ref<ThemeItemLoad>{};
  }
  static engine::Ref<ShopOtherItemViewController> Footer(int tab) {
    auto page = Page(tab);
    return page ? page->GetComponentInChildren<ShopOtherItemViewController>(true)
                : engine::Ref<ShopOtherItemViewController>{};
  }
  static engine::Ref<engine::GameObject> Content(int tab) {
    auto panels = Panels();
    if (!panels || tab < 0 || tab >= static_cast<int>(panels->tabsContent.size())) return {};
    return panels->tabsContent[static_cast<std::size_t>(tab)];
  }
  // The cells under a tab's content, in child order.
  static std::vector<engine::Ref<ShopThemeItemUiManager>> Cells(int tab) {
    std::vector<engine::Ref<ShopThemeItemUiManager>> cells;
    auto content = Content(tab);
    if (!content) return cells;
    for (const auto& child : content->transform().children())
      if (auto view = child->GetComponent<ShopThemeItemUiManager>()) cells.push_back(view);
    return cells;
  }
  // The cell of a theme number on a tab; empty when there is none.
  static engine::Ref<ShopThemeItemUiManager> Cell(int tab, int number) {
    for (const auto& cell : Cells(tab))
      if (cell->shopItemData && cell->shopItemData->index == number) return cell;
    return {};
  }
  static ButtonState StateOf(int tab, int number) {
    auto cell = Cell(tab, number);
    return cell ? cell->currentButtonState() : ButtonState::Empty;
  }

  // Runs until the tab's page shows its built cells, at most 5 s.
  bool RunUntilBuilt(int tab) {
    return RunUntil(
        [tab] {
          auto builder = Builder(tab);
          auto content = Content(tab);
          return builder && builder->gameObject().activeInHierarchy() && !builder->building() && content &&
                 content->activeSelf() && static_cast<int>(Cells(tab).size()) == kThemesPerTab;
        },
        5);
  }

  static bool PopupOpen(Popup kind) {
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    return std::find(list.begin(), list.end(), kind) != list.end();
  }
  // The text of the toast on the canvas, empty when none shows.
  static std::string ToastText() {
    auto canvas = GameManager::Instance->canvas;
    if (!canvas) return {};
    for (const auto& child : canvas->transform().children())
      if (child->name() == "Toast" && child->transform().childCount() > 0)
        if (auto label = child->transform().GetChild(0).gameObject().GetComponent<engine::Text>()) return label->text;
    return {};
  }
  // Runs until the home screen is back after a scene load, at most 15 s.
  bool RunUntilHome() {
    return RunUntil(
        [this] { return GeneralDataManager::CurrentScreen == GeneralDataManager::Screen::Home && !OverlayOn(); }, 15);
  }
};

}  // namespace theme_shop_test
