/*
 * Checks how the catalogue records travel to and from JSON: a parsed record starts from its
 * default values, members absent from the text keep them, and the order of members in the input
 * does not matter.
 */
#include <gtest/gtest.h>

#include "engine/json/json_record.h"
#include "game/catalogue/car_theme_data.h"
#include "game/catalogue/challenge_map_detail.h"
#include "game/catalogue/shop_item_data.h"

namespace {
using engine::json::ParseRecord;

TEST(CatalogueRecords, ShopItemDefaultsAndMemberOrder) {
  EXPECT_EQ(engine::json::ToText(ShopItemData{}),
            R"({"itemType":0,"index":1,"name":"Cars","info":"Colorful Cars","icon":"","coinPrice":0})");
  // The name is left out on purpose, so "Cars" must survive from the defaults, and the number 4
  // must arrive as the enumerator Charecter.
  auto item = ParseRecord<ShopItemData>(R"({"itemType":4,"index":3,"coinPrice":500,"icon":"ShopTheme/Icons/c3"})");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->itemType, ShopItemData::ItemType::Charecter);
  EXPECT_EQ(item->index, 3);
  EXPECT_EQ(item->name, "Cars");
  EXPECT_EQ(item->coinPrice, 500);
  EXPECT_EQ(item->icon, "ShopTheme/Icons/c3");
}

TEST(CatalogueRecords, CarThemeAndChallengeMaps) {
  auto theme = ParseRecord<CarThemeData>(R"({"material":"Car/Base","mesh":["x3","x4","x5"],"textures":["a","b","c"]})");
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->mesh.size(), 3u);
  EXPECT_EQ(theme->textures[2], "c");

  // Each array element starts from its own defaults: the first gives only mapIndex 2, the second
  // keeps mapIndex 1.
  auto maps = ParseRecord<ChallengeMapDetail>(R"({"challengeMapData":[{"mapIndex":2},{"isRightSideBuilding":false}]})");
  ASSERT_TRUE(maps);
  ASSERT_EQ(maps->challengeMapData.size(), 2u);
  EXPECT_EQ(maps->challengeMapData[0].mapIndex, 2);
  EXPECT_TRUE(maps->challengeMapData[0].isRightSideBuilding);
  EXPECT_EQ(maps->challengeMapData[1].mapIndex, 1);
  EXPECT_FALSE(maps->challengeMapData[1].isRightSideBuilding);
}

}  // namespace
