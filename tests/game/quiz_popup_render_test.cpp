// The quiz drawn offscreen at 1080 x 1920 in English, French and Hebrew after a wrong and then
// the right tap: the question, the result line and Next's caption show their text inside their
// own rectangles, and the boxes and their marks stay on the card. Skips when the machine
// cannot make an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/rect.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/quiz_screen.h"
#include "game/state/common_game_data.h"
#include "offscreen_canvas.h"
#include "play_fixture.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;
using engine::Rect;

class QuizPopupRenderTest : public play_test::PlayTest {
 protected:
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    PlayTest::TearDown();
    canvas_.Close();
  }

  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
  }

  ui_test::OffscreenCanvas canvas_;
};

TEST_F(QuizPopupRenderTest, EveryLabelShowsItsTextOnTheCardInEachLanguage) {
  const struct {
    const char* name;
    GameLanguage language;
  } cases[] = {{"english", GameLanguage::English}, {"french", GameLanguage::French}, {"hebrew", GameLanguage::Hebrew}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GeneralDataManager::SetSelectedLanguage(c.language);
    ASSERT_TRUE(PlayLevel(3));
    // Drawing starts once the level is built: the build itself need not be drawn.
    if (const std::string why = canvas_.Open(world()); !why.empty())
      GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
    auto* gm = GameManager::Instance.Get();
    if (gm->splashScreen) gm->splashScreen->SetActive(false);  // long gone after a won level
    gm->BuildingIndex = 4;
    gm->Hide_Screen();
    gm->Show_Popup(GeneralDataManager::Popup::QuizesPopUp, true);
    Step();
    auto quiz = world().FindObjectOfType<QuizScreen>();
    ASSERT_TRUE(quiz);
    const int right = quiz->CorrectBoxIndex();
    ASSERT_GE(right, 0);
    const auto card = engine::RectTransform::Of(quiz->gameObject().transform().Find("Card")->gameObject()).ScreenRect();

    for (const bool answered : {false, true}) {
      SCOPED_TRACE(answered ? "right" : "wrong");
      quiz->boxes[answered ? right : (right + 1) % 3].button->Press();
      world().Frame();
      const engine::Texture frame = canvas_.Read();
      ui_test::OffscreenCanvas::Keep(frame, std::string("quiz_") + c.name + (answered ? "_right" : "_wrong"));
      ui_test::OffscreenCanvas::ExpectTextInside(frame, *quiz->HederText);
      ui_test::OffscreenCanvas::ExpectTextInside(frame, *quiz->resultText);
      ui_test::OffscreenCanvas::ExpectTextInside(frame, *quiz->nextButton->GetComponentInChildren<engine::Text>());
      for (const auto& box : quiz->boxes) {
        const Rect boxRect = engine::RectTransform::Of(box.button->gameObject()).ScreenRect();
        EXPECT_TRUE(Inside(boxRect, card)) << box.button->gameObject().name() << " on the card";
        EXPECT_TRUE(Inside(box.icon->rectTransform().ScreenRect(), boxRect)) << "the building inside its box";
      }
    }
  }
}

}  // namespace
