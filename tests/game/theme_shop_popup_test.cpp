// The theme shop through the real popup in a running game: its tabs and footer, the state each
// cell shows, buying and selecting by tapping cells, and closing it with or without a rebuild
// of the play scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/wall_clock.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/soft_mask.h"
#include "game/gameplay/level_generator.h"
#include "game/screens/coin_panel_controller.h"
#include "game/state/car_scene_rent_reward_data.h"
#include "game/state/common_game_data.h"
#include "game/state/theme_saved_data_manager.h"
#include "game/text/localization_manager.h"
#include "theme_shop_fixture.h"

namespace {

using namespace theme_shop_test;
using Themes = ThemeSavedDataManager;

// Fills in only the category and number and leaves the price and every other field at its default.
// That is enough for the saved-data calls below. Tests that need a price read it from a built cell
// instead.
ShopItemData Record(ItemType type, int number) {
  ShopItemData record;
  record.itemType = type;
  record.index = number;
  return record;
}

// Owns the theme without the shop.
void Own(ItemType type, int number) { Themes::Add_In_UnlockedData(Record(type, number), number); }
// Makes the theme the category's selection without touching the owned list, so a test calls Own
// first. Owning alone does not select: a test below owns car 3 and still finds car 1 selected.
void Select(ItemType type, int number) { Themes::Set_CategoryThemeNumber(Record(type, number), number); }

// Reads the saved selection back through the category's own getter, so a purchase that wrote
// another category's number is caught.
int Selected(ItemType type) {
  switch (type) {
    case ItemType::Car:
      return Themes::CarThemeNumber();
    case ItemType::Environment:
      return Themes::EnvironmentThemeNumber();
    case ItemType::Road:
      return Themes::RoadThemeNumber();
    case ItemType::Trail:
      return Themes::TrailThemeNumber();
    case ItemType::Charecter:
      return Themes::CharecterThemeNumber();
  }
  // Reached only by a value outside the enumerators. Theme numbers start at 1, so 0 matches none
  // of them and the comparison in the test fails.
  return 0;
}

class ThemeShopPopupTest : public ThemeShopTest {};

// --- Opening, tabs and the cells' states --------------------------------------------------------

TEST_F(ThemeShopPopupTest, TheHomeThemeButtonOpensTheShopOnTheCarTabWithTheCellsInThemeOrder) {
  Home();
  auto shop = OpenShop();
  // Stops the test here when the shop is missing, before the checks below reach through its panels
  // and pages.
  ASSERT_TRUE(shop);
  EXPECT_EQ(GeneralDataManager::Instance->currentOpenedPopupList, std::vector<Popup>{Popup::ThemeSelection});
  ASSERT_TRUE(CoinPanelController::Instance());
  EXPECT_TRUE(CoinPanelController::Instance()->gameObject().activeInHierarchy()) << "the coin counter shows";
  // Page finds a tab through its viewport's parent, so it also reaches the four pages that are
  // switched off.
  for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(Page(tab)->activeSelf(), tab == 0) << "page " << tab;
  EXPECT_EQ(Panels()->tabsButton[0]->GetComponent<engine::Image>()->sprite.name, "TabSelected");
  EXPECT_EQ(Panels()->tabsButton[3]->GetComponent<engine::Image>()->sprite.name, "TabDefault");

  // Taken by child position rather than looked up with Cell, because the order itself is under
  // test: theme 1 must be cells[0] and theme 4 cells[3].
  const auto cells = Cells(0);
  ASSERT_EQ(cells.size(), 4u);
  for (int number = 1; number <= 4; ++number) {
    SCOPED_TRACE(number);
    const auto& cell = cells[static_cast<std::size_t>(number - 1)];
    ASSERT_TRUE(cell->shopItemData);
    EXPECT_EQ(cell->shopItemData->itemType, ItemType::Car);
    EXPECT_EQ(cell->shopItemData->index, number);
    EXPECT_EQ(cell->gameObject().name(), "Cell" + std::to_string(number));
    EXPECT_EQ(cell->carIcon->sprite.name, "ThemeIconCar" + std::to_string(number));
    // The name goes through translation while the info text below is shown exactly as the record
    // holds it.
    EXPECT_EQ(cell->nameText->text, LocalizationManager::Translate(cell->shopItemData->name));
    EXPECT_EQ(cell->infoText->text, cell->shopItemData->info);
    EXPECT_EQ(cell->coinPriceText->text, std::to_string(cell->shopItemData->coinPrice));
    EXPECT_EQ(cell->currentButtonState(), number == 1 ? ButtonState::Selected : ButtonState::Locked)
        << "theme 1 is owned without being bought";
  }
}

// The shop keeps one currentItemCategoryTheme for all tabs, so each visit must replace the number
// left by the tab before. Neighbouring rows select different numbers, so a stale value shows up.
TEST_F(ThemeShopPopupTest, EveryTabReadsTheSelectionOfItsOwnCategory) {
  // Each category selects another number; a number in between is owned, the rest locked.
  const struct {
    ItemType type;
    int selected;
    // For the road this is theme 1, which is owned anyway, so that row covers owning a theme
    // twice: 1 is unlocked, 2 selected, 3 and 4 locked.
    int alsoOwned;
  } tabs[] = {{ItemType::Car, 1, 4},
              {ItemType::Environment, 3, 2},
              {ItemType::Road, 2, 1},
              {ItemType::Trail, 4, 3},
              {ItemType::Charecter, 2, 4}};
  // Saved before the launch, so the shop finds these choices already stored when it builds its
  // cells.
  for (const auto& t : tabs) {
    Own(t.type, t.selected);
    Own(t.type, t.alsoOwned);
    Select(t.type, t.selected);
  }
  Home();
  auto shop = OpenShop();
  ASSERT_TRUE(shop);
  // Starts at 1 because the shop opens on tab 0, then returns to 0 and shows 4 a second time, so
  // pages are also checked when shown again. The number indexes both the tabs and the table, so
  // the rows must stay in tab order.
  for (int visit : {1, 2, 3, 4, 0, 4}) {
    const auto& t = tabs[visit];
    SCOPED_TRACE(ItemTypeName(t.type));
    ASSERT_TRUE(ShowTab(visit));
    EXPECT_EQ(shop->currentItemCategoryTheme, t.selected);
    for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(Page(tab)->activeSelf(), tab == visit);
    const auto cells = Cells(visit);
    ASSERT_EQ(cells.size(), 4u);
    for (int number = 1; number <= 4; ++number) {
      SCOPED_TRACE(number);
      ASSERT_EQ(cells[static_cast<std::size_t>(number - 1)]->shopItemData->itemType, t.type);
      ASSERT_EQ(cells[static_cast<std::size_t>(number - 1)]->shopItemData->index, number);
      // Selected is tested first, so the car's theme 1 counts as selected, not merely unlocked.
      // The environment row, with 3 selected and 2 also owned, gives unlocked, unlocked, selected,
      // locked for themes 1 to 4.
      const ButtonState expected = number == t.selected                   ? ButtonState::Selected
                                   : number == t.alsoOwned || number == 1 ? ButtonState::Unlocked
                                                                          : ButtonState::Locked;
      EXPECT_EQ(StateOf(visit, number), expected);
      EXPECT_EQ(Cell(visit, number)->currentSelected->activeSelf(), number == t.selected);
    }
  }
}

TEST_F(ThemeShopPopupTest, ALockedCellShowsLockAndPriceInPlaceOfItsWordsWithTheIconDimmed) {
  const struct {
    ItemType type;
    // The icon's alpha while its theme is locked; an owned theme's icon stays at 1. The character
    // tab dims less than the others.
    float lockedAlpha;
    bool softMasked;
  } tabs[] = {{ItemType::Car, 0.7f, false},
              {ItemType::Environment, 0.7f, false},
              {ItemType::Road, 0.7f, true},
              {ItemType::Trail, 0.7f, true},
              {ItemType::Charecter, 0.8f, true}};
  Home();
  ASSERT_TRUE(OpenShop());
  for (const auto& t : tabs) {
    const int tab = static_cast<int>(t.type);
    SCOPED_TRACE(ItemTypeName(t.type));
    if (tab != 0) {
      ASSERT_TRUE(ShowTab(tab));
    }
    // Nothing is owned beforehand, so theme 3 is locked and theme 1, owned from the start, is its
    // contrast on the same page.
    auto locked = Cell(tab, 3);
    auto owned = Cell(tab, 1);
    ASSERT_TRUE(locked && owned);
    EXPECT_EQ(locked->currentButtonState(), ButtonState::Locked);
    EXPECT_TRUE(locked->lockedObj->activeSelf());
    EXPECT_TRUE(locked->buttonsObj->activeSelf());
    EXPECT_FALSE(locked->nameText->gameObject().activeSelf());
    EXPECT_FALSE(locked->infoText->gameObject().activeSelf());
    EXPECT_FALSE(locked->currentSelected->activeSelf());
    EXPECT_FLOAT_EQ(locked->carIcon->color.a, t.lockedAlpha);
    EXPECT_FALSE(owned->lockedObj->activeSelf());
    EXPECT_FALSE(owned->buttonsObj->activeSelf());
    EXPECT_TRUE(owned->nameText->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(owned->carIcon->color.a, 1.0f);
    for (const auto& cell : {locked, owned}) {
      auto maskable = cell->GetComponent<engine::SoftMaskable>();
      // Checks both directions: a car cell that carries the component fails just as a road cell
      // without it does.
      ASSERT_EQ(static_cast<bool>(maskable), t.softMasked);
      if (maskable) {
        EXPECT_TRUE(maskable->useStencil);
        EXPECT_EQ(maskable->maskInteraction, engine::SoftMaskable::MaskInteraction::None);
      }
    }
  }
}

TEST_F(ThemeShopPopupTest, ARentedThemeShowsItsOwnStateAndIsSelectedWithoutCoins) {
  // The rent is entered two hours before now_, and before the launch, so the cell is already in
  // its rented state when the shop first shows it.
  CarSceneRentRewardData::AddRentItem(ItemType::Car, 3, now_ - std::chrono::hours(2));
  CommonGameData::SetCoin(5000);
  Home();
  ASSERT_TRUE(OpenShop());
  EXPECT_EQ(StateOf(0, 3), ButtonState::NotSelectedFor24Hours);
  // A rented cell looks like neither of the others: it has no lock or price as a locked one does,
  // and no name as an owned one does.
  EXPECT_FALSE(Cell(0, 3)->lockedObj->activeSelf());
  EXPECT_FALSE(Cell(0, 3)->buttonsObj->activeSelf());
  EXPECT_FALSE(Cell(0, 3)->nameText->gameObject().activeSelf());

  ASSERT_TRUE(PressCell(3));
  EXPECT_EQ(Themes::CarThemeNumber(), 3);
  EXPECT_EQ(CommonGameData::Coin(), 5000) << "a rented theme is not bought";
  // Selecting a rented theme does not add it to the owned themes, so it still counts as locked
  // although it is the current selection.
  EXPECT_TRUE(Themes::Is_Theme_Locked(ItemType::Car, 3));
  EXPECT_EQ(CarSceneRentRewardData::LastSelectedCar(), 1) << "a rented selection is not remembered";
  EXPECT_EQ(StateOf(0, 3), ButtonState::SelectedFor24Hours);
  EXPECT_EQ(StateOf(0, 1), ButtonState::Unlocked);
}

// --- Buying and selecting --------------------------------------------------------------------

TEST_F(ThemeShopPopupTest, BuyingWithExactlyThePriceTakesEveryCoinOwnsAndSelectsTheTheme) {
  const struct {
    ItemType type;
    int number;
    bool remembered;  // as the last selected car or scene
  } buys[] = {{ItemType::Car, 2, true},
              {ItemType::Environment, 4, true},
              {ItemType::Road, 3, false},
              {ItemType::Charecter, 2, false}};
  for (const auto& b : buys) {
    SCOPED_TRACE(ItemTypeName(b.type));
    // Gives each row a fresh game. The order matters: TearDown ends the game that the framework or
    // the previous row set up, and the framework's own TearDown after the body matches the last
    // SetUp.
    TearDown();
    SetUp();
    Home();
    ASSERT_TRUE(OpenShop());
    const int tab = static_cast<int>(b.type);
    if (tab != 0) {
      ASSERT_TRUE(ShowTab(tab));
    }
    // Read from the cell, so the test follows the catalogue. A price of 0 would prove nothing
    // about coins being taken, hence the check that follows.
    const int price = Cell(tab, b.number)->shopItemData->coinPrice;
    ASSERT_GT(price, 0);
    CommonGameData::SetCoin(price);
    // Drops the sounds recorded while the shop opened, so the count below covers the purchase
    // alone.
    ForgetSounds();

    ASSERT_TRUE(PressCell(b.number));
    Step();
    EXPECT_EQ(CommonGameData::Coin(), 0);
    // The owned list may have gaps: buying environment 4 first gives 1, 4.
    EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(b.type), (std::vector<int>{1, b.number}));
    EXPECT_EQ(Selected(b.type), b.number);
    EXPECT_EQ(Shop()->currentItemCategoryTheme, b.number);
    EXPECT_EQ(Plays("EventSound"), 1);
    EXPECT_EQ(CoinPanelController::Instance()->coinText->text, "0") << "the counter shows what is left";
    EXPECT_EQ(StateOf(tab, b.number), ButtonState::Selected);
    EXPECT_EQ(StateOf(tab, 1), ButtonState::Unlocked);
    // Only cars and environments have a last selection to remember. For the road and the character
    // this reads the remembered car, which must still be 1: buying road 3 must not be stored as
    // car 3.
    const int remembered = b.type == ItemType::Environment ? CarSceneRentRewardData::LastSelectedScene()
                                                           : CarSceneRentRewardData::LastSelectedCar();
    EXPECT_EQ(remembered, b.remembered ? b.number : 1);
    EXPECT_TRUE(ToastText().empty());
  }
}

TEST_F(ThemeShopPopupTest, APurchaseWithTooFewCoinsChangesNothingAndSaysSo) {
  Home();
  ASSERT_TRUE(OpenShop());
  ASSERT_TRUE(ShowTab(2));
  const int price = Cell(2, 4)->shopItemData->coinPrice;
  // One coin short, the other side of the boundary from the test above, where exactly the price is
  // enough.
  CommonGameData::SetCoin(price - 1);
  ForgetSounds();
  // Comes after SetCoin, so that setting up the balance is not taken for a write made by the
  // refused purchase.
  store().ForgetWrites();

  ASSERT_TRUE(PressCell(4));
  Step();
  EXPECT_EQ(ToastText(), "Not Enough Coin!");
  EXPECT_EQ(CommonGameData::Coin(), price - 1);
  EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(ItemType::Road), std::vector<int>{1});
  EXPECT_EQ(Themes::RoadThemeNumber(), 1);
  EXPECT_EQ(StateOf(2, 4), ButtonState::Locked);
  EXPECT_EQ(StateOf(2, 1), ButtonState::Selected);
  EXPECT_EQ(Plays("EventSound"), 0);
  // The message is evaluated only when the check fails, which means the set has a first key to
  // print.
  EXPECT_TRUE(store().writtenKeys.empty()) << *store().writtenKeys.begin();
}

TEST_F(ThemeShopPopupTest, TappingTheSelectedCellDoesNothingAndAnOwnedOneSelectsForFree) {
  Own(ItemType::Car, 3);
  CommonGameData::SetCoin(40);
  Home();
  ASSERT_TRUE(OpenShop());
  ForgetSounds();
  store().ForgetWrites();
  // Theme 1 is the selection in a new game, so this taps the cell that is already selected.
  ASSERT_TRUE(PressCell(1));
  Step();
  EXPECT_TRUE(store().writtenKeys.empty()) << "nothing saved";
  EXPECT_EQ(Plays("EventSound"), 0);
  EXPECT_EQ(StateOf(0, 1), ButtonState::Selected);

  ASSERT_TRUE(PressCell(3));
  Step();
  EXPECT_EQ(Themes::CarThemeNumber(), 3);
  EXPECT_EQ(CarSceneRentRewardData::LastSelectedCar(), 3);
  EXPECT_EQ(CommonGameData::Coin(), 40);
  EXPECT_EQ(Plays("EventSound"), 0) << "only a new theme plays the event sound";
  EXPECT_EQ(StateOf(0, 3), ButtonState::Selected);
  EXPECT_EQ(StateOf(0, 1), ButtonState::Unlocked);
  // The old cell must drop its marker when the new one gains it, so both are checked after the one
  // tap.
  EXPECT_FALSE(Cell(0, 1)->currentSelected->activeSelf());
  EXPECT_TRUE(Cell(0, 3)->currentSelected->activeSelf());
}

// --- Footer ----------------------------------------------------------------------------------

TEST_F(ThemeShopPopupTest, TheWatchButtonShowsWhileAThemeIsUnownedAndTheTestButtonOnlyInTestMode) {
  // The trail is now owned completely, the road lacks only theme 4, and the car has just theme 1:
  // nothing, one theme and several left to get.
  for (int n = 2; n <= 4; ++n) Own(ItemType::Trail, n);
  for (int n = 2; n <= 3; ++n) Own(ItemType::Road, n);
  Home();
  ASSERT_TRUE(OpenShop());
  // The car tab comes last on purpose: Press finds the active object of a name, so the WatchVideo
  // pressed after the loop is the car page's, and the car's owned list is the one checked.
  const struct {
    int tab;
    bool watch;
  } tabs[] = {{3, false}, {2, true}, {0, true}};
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    ASSERT_TRUE(ShowTab(t.tab));
    auto footer = Footer(t.tab);
    EXPECT_EQ(footer->watchVideoButtonObj->activeSelf(), t.watch);
    // The list's viewport ends 210 above the bottom to leave room for the watch button, and
    // reaches down to 0 when the button is hidden.
    EXPECT_EQ(footer->viewPort->offsetMin(), (engine::Vector2{0, t.watch ? 210.0f : 0.0f}));
    EXPECT_FALSE(footer->testButton->activeSelf());
  }
  const int coins = CommonGameData::Coin();
  ASSERT_TRUE(Press("WatchVideo"));
  EXPECT_EQ(CommonGameData::Coin(), coins) << "the watch button gives nothing";
  EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(ItemType::Car), std::vector<int>{1});

  // In test mode the test button grants every unowned theme of the tab, highest last.
  GeneralDataManager::Instance->testMode = true;
  // The flag is set while the car tab shows, so switching to the road brings up a footer that must
  // take it into account.
  ASSERT_TRUE(ShowTab(2));
  auto footer = Footer(2);
  ASSERT_TRUE(footer->testButton->activeSelf());
  ForgetSounds();
  ASSERT_TRUE(Press("Test"));
  Step();
  EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(ItemType::Road), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Themes::RoadThemeNumber(), 4);
  // Road themes 1 to 3 were owned already, so theme 4 is the only grant and the event sound plays
  // once.
  EXPECT_EQ(Plays("EventSound"), 1) << "one grant, theme 4";
  // The footer was fetched before the grant and the tab is not shown again, so it has to refresh
  // itself once the last theme is owned.
  EXPECT_FALSE(footer->watchVideoButtonObj->activeSelf());
  EXPECT_EQ(footer->viewPort->offsetMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(StateOf(2, 4), ButtonState::Selected);
  EXPECT_EQ(CommonGameData::Coin(), coins) << "granted, not bought";
}

TEST_F(ThemeShopPopupTest, TheRewardGrantsOneRandomUnownedThemeAndTheRoadGrantFindsNoCell) {
  Own(ItemType::Charecter, 3);
  Home();
  ASSERT_TRUE(OpenShop());
  ASSERT_TRUE(ShowTab(4));
  ScriptRandom({1});  // the second of the unowned themes 2 and 4
  // Called directly, since pressing the watch button grants nothing. With 1 and 3 owned, the
  // scripted index 1 picks theme 4 out of 2 and 4.
  Footer(4)->GiveReward();
  EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(ItemType::Charecter), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Themes::CharecterThemeNumber(), 4);
  EXPECT_EQ(StateOf(4, 4), ButtonState::Selected);

  // Nothing sets the road to grant, so no cell is its theme.
  ASSERT_TRUE(ShowTab(2));
  Shop()->UnlockRoad();
  EXPECT_EQ(Themes::Get_Unlocked_List_For_Current_Category(ItemType::Road), std::vector<int>{1});
}

TEST_F(ThemeShopPopupTest, TappingTheShownTabSwitchesNothing) {
  Home();
  ASSERT_TRUE(OpenShop());
  int changes = 0;
  // Added after the shop has opened, so panel changes made during the opening are not counted.
  Panels()->onPanelChange.AddListener([&] { ++changes; });
  const auto before = Cells(0);
  ASSERT_TRUE(Press("Tab0"));
  // Leaves time for a rebuild to replace the cells, which the comparison with the earlier ones
  // would then reveal.
  RunSeconds(0.5);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Cells(0), before) << "the page was not rebuilt";
  ASSERT_TRUE(Press("Tab1"));
  // Shows that the listener does fire on a real switch, which gives the 0 above its meaning.
  EXPECT_EQ(changes, 1);
}

// --- Closing ---------------------------------------------------------------------------------

TEST_F(ThemeShopPopupTest, ClosingRebuildsThePlaySceneOnlyWhenASelectionThatShapesItChanged) {
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> taps;  // (tab, theme number), in order
    // Follows from the selections at closing compared with those at opening, not from the taps:
    // car 2 and then car 1 again ends where it began. A trail does not shape the built scene, so
    // changing it alone needs no reload.
    bool rebuilds;
    bool backKey;
  } cases[] = {
      {"nothing chosen", {}, false, false},
      {"another car", {{0, 2}}, true, false},
      {"another environment", {{1, 2}}, true, true},
      {"another road", {{2, 3}}, true, false},
      {"another character", {{4, 2}}, true, true},
      {"another trail only", {{3, 4}}, false, false},
      {"a car and back to the first", {{0, 2}, {0, 1}}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // With every theme owned, each tap selects for free and no balance has to be set up.
    for (ItemType type : kAllItemTypes)
      for (int n = 2; n <= 4; ++n) Own(type, n);
    Home();
    // Kept to compare with the level present after closing: the same one means the scene stayed,
    // another means it was rebuilt.
    auto level = LevelGenerator::Instance();
    ASSERT_TRUE(OpenShop());
    for (const auto& [tab, number] : c.taps) {
      if (Panels()->Last_Panel_Index() != tab) {
        ASSERT_TRUE(ShowTab(tab));
      }
      ASSERT_TRUE(PressCell(number));
    }
    if (c.backKey) {
      // The key is held for one frame so the game sees it pressed, then released so that it does
      // not stay down into the next case.
      engine::Input::FeedKey(engine::KeyCode::Escape, true);
      Step();
      engine::Input::FeedKey(engine::KeyCode::Escape, false);
    } else {
      ASSERT_TRUE(Press("Back"));
    }
    Step();
    if (c.rebuilds) {
      EXPECT_TRUE(OverlayOn()) << "the play scene reloads";
      ASSERT_TRUE(RunUntilHome());
      RunUntilOverlayOff();
      EXPECT_FALSE(LevelGenerator::Instance() == level) << "a new level was built";
      ASSERT_TRUE(world().ActiveScene());
      // The reload must load the scene of the environment now selected, which matters most in the
      // case that picks environment 2.
      EXPECT_EQ(world().ActiveScene()->name, SceneName(SceneController::SelectedEnvironmentScene()));
    } else {
      EXPECT_FALSE(OverlayOn());
      EXPECT_TRUE(LevelGenerator::Instance() == level) << "the play scene stays";
    }
    EXPECT_FALSE(Shop()) << "the shop is closed";
    EXPECT_TRUE(GeneralDataManager::Instance->currentOpenedPopupList.empty());
  }
}

TEST_F(ThemeShopPopupTest, OverAnotherPopupClosingUnchangedLeavesItOnTopAndAChangeGoesHome) {
  for (bool change : {false, true}) {
    SCOPED_TRACE(change ? "a car chosen" : "nothing chosen");
    TearDown();
    SetUp();
    Own(ItemType::Car, 2);
    Home();
    GameManager::Instance->Show_Popup(Popup::GameOver, true);
    Step();
    // This is the game-over popup's own button, not the home screen's ThemeButton, so OpenShop
    // cannot be used here.
    ASSERT_TRUE(Press("Theme"));
    ASSERT_TRUE(RunUntilBuilt(0));
    // The list is in opening order, with the shop last because it lies on top.
    EXPECT_EQ(GeneralDataManager::Instance->currentOpenedPopupList,
              (std::vector<Popup>{Popup::GameOver, Popup::ThemeSelection}));
    if (change) {
      ASSERT_TRUE(PressCell(2));
    }
    ASSERT_TRUE(Press("Back"));
    if (change) {
      // A changed car reloads the play scene, so the game over popup underneath has to go as well
      // and the player lands on the home screen.
      ASSERT_TRUE(RunUntilHome());
      EXPECT_TRUE(GeneralDataManager::Instance->currentOpenedPopupList.empty()) << "every popup closed";
      EXPECT_TRUE(GameManager::Instance->homeScreen->activeSelf());
    } else {
      EXPECT_EQ(GeneralDataManager::Instance->currentOpenedPopupList, std::vector<Popup>{Popup::GameOver});
      // With the shop gone there must still be an active popup object, since the game over popup
      // stays open.
      EXPECT_TRUE(GeneralDataManager::ActivePopUpObj);
      EXPECT_FALSE(Shop());
    }
  }
}

}  // namespace
