// The dialogue popup drawn offscreen at 1080 x 1920 over a level in play, in English, French
// and Hebrew: a line half typed, a line complete with the tap prompt, and the boy's line. The
// line shows inside its bubble and the prompt inside its own box. Skips when the machine cannot
// make an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/screens/conversation_system.h"
#include "offscreen_canvas.h"
#include "play_fixture.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;

const char* const kBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-15,"z":-20},"Scale":{"x":2,"z":3}}],"CarId":[0,1],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[],"ChallengeTimeMultiplier":30})";

class DialogueRenderTest : public play_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    autoCloseDialogue = false;
  }
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    PlayTest::TearDown();
    canvas_.Close();
  }
  bool PromptShown() const { return talk_->tapToSkipText->gameObject().activeSelf(); }
  void NextLine() {
    ASSERT_TRUE(RunUntil([this] { return PromptShown(); }, 10));
    engine::Input::FeedPointerDown({540, 960});
    Step();
    engine::Input::FeedPointerUp({540, 960});
  }

  ui_test::OffscreenCanvas canvas_;
  engine::Ref<ConversationSystem> talk_;
};

TEST_F(DialogueRenderTest, TheLineSitsInItsBubbleAndThePromptInItsBoxInEveryLanguage) {
  enum class Moment { HalfTyped, Complete, BoysLine };
  const struct {
    const char* name;
    GameLanguage language;
    Moment moment;
  } cases[] = {
      {"english_half", GameLanguage::English, Moment::HalfTyped},
      {"english_complete", GameLanguage::English, Moment::Complete},
      {"english_boy", GameLanguage::English, Moment::BoysLine},
      {"french_half", GameLanguage::French, Moment::HalfTyped},
      {"french_complete", GameLanguage::French, Moment::Complete},
      {"french_boy", GameLanguage::French, Moment::BoysLine},
      {"hebrew_half", GameLanguage::Hebrew, Moment::HalfTyped},
      {"hebrew_complete", GameLanguage::Hebrew, Moment::Complete},
      {"hebrew_boy", GameLanguage::Hebrew, Moment::BoysLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GeneralDataManager::SetSelectedLanguage(c.language);
    ASSERT_TRUE(PlayRecord(kBoard, 7));
    // The launch splash covers everything for its first seconds: a new dialogue once it is gone.
    ASSERT_TRUE(RunUntil([] { return !GameManager::Instance->IS_SplashScreenEnable(); }, 10));
    GameManager::Instance->Hide_Popup();
    GameManager::Instance->Show_Popup(GeneralDataManager::Popup::TalkPopUp, true);
    Step();
    talk_ = world().FindObjectOfType<ConversationSystem>();
    ASSERT_TRUE(talk_);
    switch (c.moment) {
      case Moment::HalfTyped:
        // The slide, the bubble, then 34 code points of the first line.
        RunSeconds(ConversationSystem::def.moveDuration + ConversationSystem::def.bubbleGrowSeconds + 34 * 0.05);
        break;
      case Moment::Complete: ASSERT_TRUE(RunUntil([this] { return PromptShown(); }, 10)); break;
      case Moment::BoysLine:
        NextLine();
        NextLine();
        ASSERT_TRUE(RunUntil([this] { return PromptShown(); }, 10));
        break;
    }
    // Drawn only from here: the frames before need no picture.
    if (const std::string why = canvas_.Open(world()); !why.empty()) GTEST_SKIP() << "No offscreen OpenGL context here: " << why;
    world().Frame();
    const engine::Texture frame = canvas_.Read();
    ASSERT_EQ(frame.width, ui_test::OffscreenCanvas::kWidth);
    ui_test::OffscreenCanvas::Keep(frame, std::string("dialogue_") + c.name);

    const bool boy = c.moment == Moment::BoysLine;
    const engine::Text& line = boy ? *talk_->boyText : *talk_->girlText;
    ASSERT_TRUE(line.gameObject().activeInHierarchy());
    ui_test::OffscreenCanvas::ExpectTextInside(frame, line);
    const engine::Rect bubble = (boy ? talk_->boyMessageBox : talk_->girlMessageBox)->ScreenRect();
    const engine::Rect area = line.rectTransform().ScreenRect();
    EXPECT_TRUE(bubble.Contains({area.xMin(), area.yMin()}) && bubble.Contains({area.xMax(), area.yMax()}))
        << "the line inside its speaker's bubble";
    for (const auto& picture : {talk_->girlMessageBox, talk_->boyMessageBox, talk_->girl, talk_->boy}) {
      if (!picture->gameObject().activeInHierarchy() || picture->transform().localScale().x == 0) continue;
      const engine::Rect r = picture->ScreenRect();
      EXPECT_TRUE(r.xMin() >= 0 && r.xMax() <= frame.width && r.yMin() >= 0 && r.yMax() <= frame.height)
          << picture->gameObject().name() << " on screen";
    }
    EXPECT_EQ(PromptShown(), c.moment != Moment::HalfTyped);
    if (PromptShown()) ui_test::OffscreenCanvas::ExpectTextInside(frame, *talk_->tapToSkipText);
    EXPECT_FALSE((boy ? talk_->girlGO : talk_->boyGO)->activeInHierarchy()) << "one speaker at a time";
  }
}

}  // namespace
