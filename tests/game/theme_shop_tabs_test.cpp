// Quick tab switches in the theme shop: with cells that take several frames to arrive, tabs
// switched every frame (and away and back within one frame) never leave a cell on a page that
// is not shown, a cell of another category, or a cell of an earlier build; once the switching
// stops every tab builds exactly its own four cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_catalogue.h"
#include "game/spawners/content_keys.h"
#include "game/spawners/notify_on_destroy.h"
#include "game/spawners/theme_item_spawner.h"
#include "theme_shop_fixture.h"

namespace {

using namespace theme_shop_test;

class ThemeShopTabsTest : public ThemeShopTest {
 protected:
  // Every cell anywhere in the world, switched off or not.
  int CellsInWorld() { return static_cast<int>(world().FindObjectsOfType<ShopThemeItemUiManager>(true).size()); }
  // The cells the spawner still counts as alive.
  static int CellsTheSpawnerHolds() {
    auto spawner = ThemeItemSpawner::Instance();
    if (!spawner || !spawner->pattern()) return 0;
    const auto& cells = spawner->Cells();
    int held = 0;
    for (const auto* reference : {&cells.carThemeItem, &cells.environmentThemeItem, &cells.roadThemeItem,
                                  &cells.trailThemeItem, &cells.charecterThemeItem})
      held += static_cast<int>(spawner->pattern()->SpawnedObjects(*reference).size());
    return held;
  }

  // What every frame of the switching must hold: no page but the shown one holds cells; the
  // shown one holds only cells of its category, each number at most once.
  void ExpectNoStrays(int shown) {
    for (int tab = 0; tab < 5; ++tab) {
      const auto cells = Cells(tab);
      if (tab != shown) {
        EXPECT_TRUE(cells.empty()) << "page " << tab << " is not shown but holds " << cells.size() << " cells";
        continue;
      }
      EXPECT_LE(cells.size(), 4u);
      std::set<int> numbers;
      for (const auto& cell : cells) {
        ASSERT_TRUE(cell->shopItemData);
        EXPECT_EQ(static_cast<int>(cell->shopItemData->itemType), tab);
        EXPECT_TRUE(numbers.insert(cell->shopItemData->index).second)
            << "theme " << cell->shopItemData->index << " twice";
      }
    }
    EXPECT_LE(CellsInWorld(), 4);
  }
};

TEST_F(ThemeShopTabsTest, TabsSwitchedEveryFrameLeaveEachTabExactlyItsOwnCells) {
  Home();
  ASSERT_TRUE(OpenShop());
  auto& catalogue = engine::ContentCatalogue::Of(world());
  // Cells arrive three frames after they are asked for, so the switches overtake them.
  for (ItemType type : kAllItemTypes) catalogue.SetCompletionDelayFrames(content_keys::ShopCell(type), 3);

  // A fixed walk over the tabs: mostly a new tab each frame, sometimes the same one, sometimes
  // away and straight back within one frame, sometimes a few frames of rest.
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 16) % below);
  };
  int shown = 0;
  for (int frame = 0; frame < 400; ++frame) {
    SCOPED_TRACE(frame);
    const int move = next(10);
    if (move < 6) {
      shown = next(5);
      ASSERT_TRUE(Press("Tab" + std::to_string(shown)));
    } else if (move < 8) {
      const int away = (shown + 1 + next(4)) % 5;
      ASSERT_TRUE(Press("Tab" + std::to_string(away)));
      ASSERT_TRUE(Press("Tab" + std::to_string(shown)));
    } else if (move == 8) {
      Step(next(12));  // long enough, at times, for a build to finish
    }
    Step();
    ExpectNoStrays(shown);
    ASSERT_EQ(Panels()->Last_Panel_Index(), shown);
  }

  // Once the switching stops, every tab builds its own four cells in theme order.
  for (int tab : {shown, (shown + 1) % 5, (shown + 2) % 5, (shown + 3) % 5, (shown + 4) % 5}) {
    SCOPED_TRACE(tab);
    if (tab != shown) {
      ASSERT_TRUE(Press("Tab" + std::to_string(tab)));
    }
    ASSERT_TRUE(RunUntilBuilt(tab));
    RunSeconds(0.5);  // anything still on its way has arrived
    const auto cells = Cells(tab);
    ASSERT_EQ(cells.size(), 4u);
    for (int number = 1; number <= 4; ++number) {
      const auto& cell = cells[static_cast<std::size_t>(number - 1)];
      EXPECT_EQ(static_cast<int>(cell->shopItemData->itemType), tab);
      EXPECT_EQ(cell->shopItemData->index, number);
      EXPECT_NE(cell->currentButtonState(), ButtonState::Empty) << "filled";
    }
    EXPECT_EQ(CellsInWorld(), 4) << "no stray cell anywhere";
    EXPECT_EQ(CellsTheSpawnerHolds(), 4) << "every refused cell was given back";
  }
  // Closed, the shop leaves no cell template loaded: cells destroyed before they ever showed
  // hold none either.
  ASSERT_TRUE(Press("Back"));
  Step(2);
  for (ItemType type : kAllItemTypes)
    EXPECT_FALSE(catalogue.IsLoaded(content_keys::ShopCell(type))) << ItemTypeName(type);
}

TEST_F(ThemeShopTabsTest, ACellDeliveredAfterItsPageWasSwitchedOffIsDestroyed) {
  Home();
  ASSERT_TRUE(OpenShop());
  auto& catalogue = engine::ContentCatalogue::Of(world());
  catalogue.SetCompletionDelayFrames(content_keys::ShopCell(ItemType::Road), 20);
  ASSERT_TRUE(Press("Tab2"));
  // The road cells are asked for at the end of this frame and arrive 20 frames later.
  Step(5);
  EXPECT_TRUE(Builder(2)->building());
  EXPECT_TRUE(Cells(2).empty());
  ASSERT_TRUE(Press("Tab3"));
  ASSERT_TRUE(RunUntilBuilt(3));
  Step(30);
  EXPECT_TRUE(Cells(2).empty()) << "the late road cells were refused";
  EXPECT_EQ(CellsInWorld(), 4);
  EXPECT_EQ(CellsTheSpawnerHolds(), 4);
  ASSERT_TRUE(ShowTab(2));
  EXPECT_EQ(Cells(2).size(), 4u);
}

}  // namespace
