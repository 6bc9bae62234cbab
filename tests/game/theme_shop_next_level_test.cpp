// Themes chosen in the shop shape the running game: after the shop closes, the rebuilt play
// scene is the chosen environment's, its cars are the chosen car theme's, its road wears the
// chosen road texture and its walkers are the chosen characters; the next car to drive out
// leaves the chosen trail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/gameplay/moving_obstacle_controller.h"
#include "game/gameplay/road_controller.h"
#include "game/spawners/content_keys.h"
#include "game/spawners/notify_on_destroy.h"
#include "game/state/theme_saved_data_manager.h"
#include "theme_shop_fixture.h"

namespace {

using namespace theme_shop_test;

// One car across the lot at (15, 15), which drives out when swiped Left, and one walker on the
// far side of the lot.
const char* const kCarAndWalker =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}}],)"
    R"("CarId":[0],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[{"x":-20,"z":-30},{"x":0,"z":-30}],"MovingObstaclePathsCount":[2],)"
    R"("ChallengeTimeMultiplier":30})";

std::string KeyOf(const engine::GameObject& object) {
  auto notifier = object.GetComponent<NotifyOnDestroy>();
  return notifier && notifier->ContentReference() ? notifier->ContentReference()->RuntimeKey() : std::string();
}

class ThemeShopNextLevelTest : public ThemeShopTest {};

TEST_F(ThemeShopNextLevelTest, TheLevelBuiltAfterTheShopShowsEveryChosenTheme) {
  const struct {
    ItemType type;
    int number;
  } chosen[] = {{ItemType::Car, 2},
                {ItemType::Environment, 2},
                {ItemType::Road, 3},
                {ItemType::Trail, 3},
                {ItemType::Charecter, 2}};
  for (const auto& c : chosen) {
    ShopItemData record;
    record.itemType = c.type;
    ThemeSavedDataManager::Add_In_UnlockedData(record, c.number);
  }
  UseRecord(kCarAndWalker, 1);
  CommonGameData::SetLevelNumber(1);
  Home();
  ASSERT_EQ(Cars().size(), 1u);
  EXPECT_EQ(KeyOf(Cars()[0]->gameObject()).rfind("Car/Theme1/", 0), 0u) << "theme 1 before";

  ASSERT_TRUE(OpenShop());
  for (const auto& c : chosen) {
    SCOPED_TRACE(ItemTypeName(c.type));
    const int tab = static_cast<int>(c.type);
    if (tab != 0) {
      ASSERT_TRUE(ShowTab(tab));
    }
    ASSERT_TRUE(PressCell(c.number));
  }
  ASSERT_TRUE(Press("Back"));
  ASSERT_TRUE(RunUntilHome());
  RunUntilOverlayOff();
  ASSERT_FALSE(OverlayOn());

  ASSERT_TRUE(world().ActiveScene());
  EXPECT_EQ(world().ActiveScene()->name, "DesertTheme");
  ASSERT_EQ(Cars().size(), 1u);
  const std::string carKey = KeyOf(Cars()[0]->gameObject());
  EXPECT_EQ(carKey.rfind("Car/Theme2/", 0), 0u) << carKey;
  const auto walkers = world().FindObjectsOfType<MovingObstacleController>();
  ASSERT_FALSE(walkers.empty());
  for (const auto& walker : walkers) EXPECT_EQ(KeyOf(walker->gameObject()), content_keys::Charecter(2));
  auto road = world().FindObjectOfType<RoadController>();
  ASSERT_TRUE(road && road->GetMaterial() && road->GetMaterial()->mainTexture());
  EXPECT_EQ(road->GetMaterial()->mainTexture()->name, "road-texture3");

  // Play, and drive the car out: its trail is the chosen one.
  GameManager::Instance->Show_Screen(GeneralDataManager::Screen::GamePlay, true);
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance->isGameStart; }, 3));
  Swipe(0, SwipeDirection::Left);
  std::string trailKey;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto& notifier : world().FindObjectsOfType<NotifyOnDestroy>())
          if (const std::string key = KeyOf(notifier->gameObject()); key.rfind("CarTrail/", 0) == 0) trailKey = key;
        return !trailKey.empty();
      },
      5));
  EXPECT_EQ(trailKey, content_keys::CarTrail(3));
}

}  // namespace
