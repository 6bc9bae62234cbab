// The theme shop drawn offscreen at 1080 x 1920, each tab in English and Hebrew: every label
// shows its text inside its own rectangle, each cell's labels sit on their cell and every cell
// on the card. Skips when the machine cannot make an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/theme_saved_data_manager.h"
#include "offscreen_canvas.h"
#include "theme_shop_fixture.h"

namespace {

using namespace theme_shop_test;
using GameLanguage = GeneralDataManager::GameLanguage;

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

class ThemeShopRenderTest : public ThemeShopTest {
 protected:
  void SetUp() override {
    ThemeShopTest::SetUp();
    if (const std::string why = canvas_.Open(world()); !why.empty())
      GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
  }
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    ThemeShopTest::TearDown();
    canvas_.Close();
  }

  ui_test::OffscreenCanvas canvas_;
};

TEST_F(ThemeShopRenderTest, EveryTabShowsItsCellsWithTheirWordsInsideInEnglishAndHebrew) {
  // Theme 1 selected, theme 3 owned, themes 2 and 4 locked with their prices.
  for (ItemType type : kAllItemTypes) {
    ShopItemData record;
    record.itemType = type;
    ThemeSavedDataManager::Add_In_UnlockedData(record, 3);
  }
  const struct {
    const char* name;
    GameLanguage language;
  } languages[] = {{"english", GameLanguage::English}, {"hebrew", GameLanguage::Hebrew}};
  Home();
  for (const auto& language : languages) {
    GeneralDataManager::SetSelectedLanguage(language.language);
    ASSERT_TRUE(OpenShop());
    for (int tab = 0; tab < 5; ++tab) {
      const std::string name = "theme_shop_" + ItemTypeName(static_cast<ItemType>(tab)) + "_" + language.name;
      SCOPED_TRACE(name);
      if (tab != 0) {
        ASSERT_TRUE(ShowTab(tab));
      }
      RunSeconds(0.4);  // the card's opening
      const engine::Texture frame = canvas_.Read();
      ui_test::OffscreenCanvas::Keep(frame, name);

      auto root = Shop()->gameObject().SelfRef();
      const engine::Rect card = engine::RectTransform::Of(root->transform().Find("Card")->gameObject()).ScreenRect();
      int labels = 0;
      for (const auto& label : root->GetComponentsInChildren<engine::Text>()) {
        ++labels;
        ui_test::OffscreenCanvas::ExpectTextInside(frame, *label);
        EXPECT_TRUE(Inside(label->rectTransform().ScreenRect(), card)) << label->gameObject().name();
      }
      // Selected and owned: name and info; locked: the price.
      EXPECT_EQ(labels, 2 + 2 + 1 + 1);
      for (const auto& cell : Cells(tab)) {
        const engine::Rect area = engine::RectTransform::Of(cell->gameObject()).ScreenRect();
        EXPECT_TRUE(Inside(area, card)) << cell->gameObject().name();
        for (const auto& label : cell->gameObject().GetComponentsInChildren<engine::Text>())
          EXPECT_TRUE(Inside(label->rectTransform().ScreenRect(), area)) << label->gameObject().name();
      }
    }
    ASSERT_TRUE(Press("Back"));
    Step();
    ASSERT_FALSE(Shop());
  }
}

}  // namespace
