#include "game/scenes/theme_selection_template.h"

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/soft_mask.h"
#include "engine/ui/sprite_library.h"
#include "game/scenes/popup_opening.h"
#include "game/scenes/templates/shop_cell_layout.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/button_sound.h"
#include "game/screens/coin_show_hide.h"
#include "game/state/general_data_manager.h"
#include "game/themes/panel_contoller.h"
#include "game/themes/shop_other_item_view_controller.h"
#include "game/themes/theme_item_load.h"
#include "game/themes/theme_selection_screen_controller.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using ui_parts::Edge;
using ThemeSelection::PanelContoller;
using ThemeSelection::ShopOtherItemViewController;
using ThemeSelection::ThemeItemLoad;
using ThemeSelection::ThemeSelectionScreenController;
using ItemType = ShopItemData::ItemType;

// Canvas units; "from the top" is from the card's top edge to an element's centre, "from the
// bottom" likewise from a page's bottom edge.
struct ThemeSelectionLayout {
  Vector2 cardSize{1000, 1600};
  float cardY = -90;               // the card's centre below the canvas's, clear of the coin counter
  float titleFromTop = 0;          // the title picture stands on the card's top edge
  float backSide = 140;
  float backInset = 40;            // the back button's centre in from the card's upper-left corner
  float backIconSide = 80;
  Vector2 tabSize{176, 140};
  float tabSpacing = 14;
  float tabsFromTop = 170;
  float tabIconSide = 96;
  float pagesTop = 262;            // the pages' top edge below the card's
  float pagesBottom = 36;          // their bottom edge above the card's
  float maskSoftness = 14;         // the faded border of the scroll viewport
  Vector2 loaderSize{256, 160};
  Vector2 watchSize{500, 160};
  float footerFromBottom = 105;    // the footer buttons' centres
  float watchIconSide = 96;
  Vector2 testSize{220, 110};
  float testX = 350;
  float testFont = 48;
  Color backdrop{0, 0, 0, 0.6f};
};
constexpr ThemeSelectionLayout kLayout;

const char* TabIcon(ItemType type) {
  switch (type) {
    case ItemType::Car: return "TabIconCar";
    case ItemType::Environment: return "TabIconEnvironment";
    case ItemType::Road: return "TabIconRoad";
    case ItemType::Trail: return "TabIconTrail";
    case ItemType::Charecter: return "TabIconCharecter";
  }
  return "";
}

std::string TitlePicture() {
  switch (GeneralDataManager::SelectedLanguage()) {
    case GeneralDataManager::GameLanguage::French: return "ThemeButton_French";
    case GeneralDataManager::GameLanguage::Hebrew: return "ThemeButton_Hebrew";
    default: return "ThemeButton_English";
  }
}

// A button face that takes the taps, with a click sound.
Ref<engine::Button> Clickable(GameObject& object, const Ref<engine::Image>& face, std::function<void()> onClick) {
  face->raycastTarget = true;
  auto button = object.AddComponent<engine::Button>();
  button->targetGraphic = face->SelfAs<engine::Graphic>();
  button->onClick.AddListener(std::move(onClick));
  object.AddComponent<ButtonSound>();
  return button;
}

void Tabs(const Ref<GameObject>& card, const Ref<PanelContoller>& panels) {
  const float step = kLayout.tabSize.x + kLayout.tabSpacing;
  const float firstX = -step * static_cast<float>(kAllItemTypes.size() - 1) / 2;
  for (std::size_t i = 0; i < kAllItemTypes.size(); ++i) {
    const int index = static_cast<int>(i);
    auto tab = ui_parts::Pinned(card, "Tab" + std::to_string(index), Edge::Top, firstX + step * static_cast<float>(i),
                                kLayout.tabsFromTop, kLayout.tabSize);
    Clickable(*tab, ui_parts::SlicedPicture(*tab, "TabDefault"), [panels, index] {
      if (panels) panels->Set_Selected_Tab(index);
    });
    auto icon = ui_parts::Box(tab, "Icon", {kLayout.tabIconSide, kLayout.tabIconSide}, {0, 4});
    ui_parts::Picture(*icon, TabIcon(kAllItemTypes[i]))->preserveAspect = true;
    panels->tabsButton.push_back(tab->GetComponent<engine::RectTransform>());
  }
}

// The grid of a tab's cells: pinned to the viewport's top, as tall as its rows.
Ref<GameObject> Content(const Ref<GameObject>& viewport, ItemType type) {
  auto content = ui_parts::Layer(viewport, "Content");
  auto& rect = engine::RectTransform::Of(*content);
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, 0};
  const ShopCellLayout cells = ShopCellLayoutOf(type);
  auto grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->padding = {kShopGrid.padding, kShopGrid.padding, kShopGrid.padding, kShopGrid.padding};
  grid->cellSize = cells.size;
  grid->spacing = {kShopGrid.spacing, kShopGrid.spacing};
  grid->childAlignment = engine::Alignment::UpperCenter;
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = cells.columns;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  return content;
}

// The footer of a page: the watch button in the middle, the test button on the right.
Ref<ShopOtherItemViewController> Footer(const Ref<GameObject>& page, ItemType type, const Ref<GameObject>& viewport,
                                        const Ref<GameObject>& content) {
  auto footer = ui_parts::Layer(page, "Footer");
  auto controller = footer->AddComponent<ShopOtherItemViewController>();
  controller->_itemType = type;
  controller->viewPort = viewport->GetComponent<engine::RectTransform>();
  controller->contentTransform = content->transform().SelfAs<engine::Transform>();

  auto watch = ui_parts::Pinned(footer, "WatchVideo", Edge::Bottom, 0, kLayout.footerFromBottom, kLayout.watchSize);
  Clickable(*watch, ui_parts::SlicedPicture(*watch, "ButtonOrange"),
            ui_parts::On(controller, &ShopOtherItemViewController::OnWatchVideoButtonClick));
  ui_parts::Picture(*ui_parts::Box(watch, "Icon", {kLayout.watchIconSide, kLayout.watchIconSide}, {0, 6}), "IconPlay");
  controller->watchVideoButtonObj = watch;

  auto test = ui_parts::Pinned(footer, "Test", Edge::Bottom, kLayout.testX, kLayout.footerFromBottom, kLayout.testSize);
  Clickable(*test, ui_parts::SlicedPicture(*test, "ButtonGrey"),
            ui_parts::On(controller, &ShopOtherItemViewController::UnlockAll));
  ui_parts::Label(test, kLayout.testFont, {24, 12})->text = "TEST";
  test->SetActive(false);
  controller->testButton = test;
  return controller;
}

// A tab's page: the builder, the scroll viewport with the grid, the loading indicator and the
// footer. Only tab 0's page starts switched on.
void Page(const Ref<GameObject>& pages, ItemType type, const Ref<PanelContoller>& panels) {
  const int index = static_cast<int>(type);
  auto page = ui_parts::Layer(pages, "Page" + std::to_string(index), index == 0);
  auto background = ui_parts::SlicedPicture(*page, "PanelDark");
  background->raycastTarget = true;  // drags between cells scroll too

  auto viewport = ui_parts::Layer(page, "Viewport");
  viewport->AddComponent<engine::SoftMask>()->softness = kLayout.maskSoftness;
  auto content = Content(viewport, type);

  auto loader = ui_parts::Box(page, "Loader", kLayout.loaderSize, {}, false);
  ui_parts::Picture(*loader, "LoadingCar");

  auto footer = Footer(page, type, viewport, content);

  auto builder = page->AddComponent<ThemeItemLoad>();
  builder->loader = loader;
  builder->contentTransform = content;
  builder->itemType = type;
  builder->onLoadComplete.AddListener(ui_parts::On(footer, &ShopOtherItemViewController::CheckButtonEnable));

  panels->tabsContent.push_back(content);
  panels->tabsViewPort.push_back(viewport);
}

void BuildThemeSelection(GameObject& root) {
  auto& sprites = engine::SpriteLibrary::Of(root.world());
  auto panels = root.AddComponent<PanelContoller>();
  auto popup = root.AddComponent<ThemeSelectionScreenController>();
  popup->panelContoller = panels;
  popup->defaultThemeBtnSprite = sprites.Get("TabDefault");
  popup->selectedThemeBtnSprite = sprites.Get("TabSelected");
  root.AddComponent<CoinShowHide>();
  const Ref<GameObject> card = ui_parts::CardOnBackdrop(root, kLayout.cardSize, kLayout.backdrop, {0, kLayout.cardY}).card;

  const std::string title = TitlePicture();
  auto titleBox = ui_parts::Pinned(card, "Title", Edge::Top, 0, kLayout.titleFromTop, sprites.Get(title).size);
  ui_parts::Picture(*titleBox, title.c_str());

  auto back = ui_parts::Pinned(card, "Back", Edge::Top, -kLayout.cardSize.x / 2 + kLayout.backInset,
                               kLayout.backInset, {kLayout.backSide, kLayout.backSide});
  ui_parts::RoundIconButton(back, "RoundRed", "IconBack", kLayout.backIconSide,
                            ui_parts::On(popup, &ThemeSelectionScreenController::BackButtonClick));
  back->AddComponent<ButtonSound>();

  Tabs(card, panels);

  // The pages fill the card below the tabs; the one scroll view sits on their holder.
  auto pages = ui_parts::Layer(card, "Pages");
  auto& pagesRect = engine::RectTransform::Of(*pages);
  pagesRect.SetOffsetMin({(kLayout.cardSize.x - kShopGrid.width) / 2, kLayout.pagesBottom});
  pagesRect.SetOffsetMax({-(kLayout.cardSize.x - kShopGrid.width) / 2, -kLayout.pagesTop});
  auto scroll = pages->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  panels->_scrollRect = scroll;
  for (ItemType type : kAllItemTypes) Page(pages, type, panels);

  // The selection of the new tab's category is read before its cells take their states.
  panels->onPanelChange.AddListener(ui_parts::On(popup, &ThemeSelectionScreenController::Reset_CurrentItemCategoryTheme));

  AddPopupOpening(root);
}
}  // namespace

std::shared_ptr<engine::Template> ThemeSelectionTemplate() {
  return std::make_shared<engine::Template>("ThemeSelection", BuildThemeSelection);
}
