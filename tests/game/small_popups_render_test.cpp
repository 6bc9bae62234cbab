// The settings, exit, rating and free-coins popups drawn offscreen at 1080 x 1920 in English,
// French and Hebrew: every label shows its text inside its own rectangle, every label and
// button sits on the card, and a question on two lines starts on the top one (right to left
// in Hebrew). Skips when the machine cannot make an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/general_data_manager.h"
#include "offscreen_canvas.h"
#include "play_fixture.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;
using Popup = GeneralDataManager::Popup;

class SmallPopupsRenderTest : public play_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    if (const std::string why = canvas_.Open(world()); !why.empty())
      GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
  }
  void TearDown() override {
    PlayTest::TearDown();
    canvas_.Close();
  }

  ui_test::OffscreenCanvas canvas_;
};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

TEST_F(SmallPopupsRenderTest, EveryLabelShowsItsTextOnTheCardInEachLanguage) {
  const struct {
    const char* name;
    Popup kind;
    int labels;
    int buttons;  // push buttons and switches
    std::u32string firstWords[3];  // of the two-line question in reading order, by language; none: no question
  } popups[] = {
      {"settings", Popup::SettingPopUp, 3, 10, {}},
      {"exit", Popup::ExitPopUp, 4, 2, {U"You", U"Tu", U"בטוח"}},
      {"rate_us", Popup::RateUsPopUp, 4, 2, {U"Rate", U"Donne-nous", U"דרג"}},
      {"free_coins", Popup::FreeCoinPopUp, 2, 2, {}},
  };
  const struct {
    const char* name;
    GameLanguage language;
  } languages[] = {
      {"english", GameLanguage::English}, {"french", GameLanguage::French}, {"hebrew", GameLanguage::Hebrew}};
  LaunchAndSettle();
  GameManager::Instance->splashScreen->SetActive(false);  // it would cover the popups for its first 7 s
  for (const auto& language : languages)
    for (const auto& popup : popups) {
      const std::string name = std::string(popup.name) + "_" + language.name;
      SCOPED_TRACE(name);
      GeneralDataManager::SetSelectedLanguage(language.language);
      GameManager::Instance->Show_Popup(popup.kind, true);
      RunSeconds(0.4);  // the opening and the switches' first slide
      auto root = GeneralDataManager::ActivePopUpObj;
      ASSERT_TRUE(root);
      const engine::Texture frame = canvas_.Read();
      ui_test::OffscreenCanvas::Keep(frame, "small_popup_" + name);

      engine::Transform* card = root->transform().Find("Card");
      ASSERT_NE(card, nullptr);
      const engine::Rect cardRect = engine::RectTransform::Of(card->gameObject()).ScreenRect();
      int labels = 0;
      for (const auto& label : root->GetComponentsInChildren<engine::Text>()) {
        ++labels;
        ui_test::OffscreenCanvas::ExpectTextInside(frame, *label);
        EXPECT_TRUE(Inside(label->rectTransform().ScreenRect(), cardRect)) << label->gameObject().name();
      }
      EXPECT_EQ(labels, popup.labels);
      int buttons = 0;
      for (const auto& selectable : root->GetComponentsInChildren<engine::Selectable>()) {
        ++buttons;
        const engine::Rect area = engine::RectTransform::Of(selectable->gameObject()).ScreenRect();
        if (selectable->gameObject().name() != "Close") {  // the corner button stands out of the card
          EXPECT_TRUE(Inside(area, cardRect)) << selectable->gameObject().name();
        }
      }
      EXPECT_EQ(buttons, popup.buttons);

      const std::u32string& firstWord = popup.firstWords[static_cast<int>(language.language)];
      engine::Transform* question = root->transform().Find("Card/Description/Text");
      if (question && !firstWord.empty()) {
        auto label = question->gameObject().GetComponent<engine::Text>();
        const engine::Text::Layout layout = label->ComputeLayout();
        ASSERT_EQ(layout.lines.size(), 2u);
        const std::u32string& shown = layout.lines.front();  // left to right on screen
        const std::u32string top = label->rightToLeft ? std::u32string(shown.rbegin(), shown.rend()) : shown;
        EXPECT_EQ(top.substr(0, firstWord.size()), firstWord) << "the top line reads first";
      }
      GameManager::Instance->HideAllPopUp();
      world().Frame();
    }
  GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
}

}  // namespace
