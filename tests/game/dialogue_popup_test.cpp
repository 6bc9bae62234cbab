// The dialogue popup that opens over every new gameplay screen, on the simulated clock: the
// girl's slide, the bubbles, the typing and the prompt, taps that count and taps that do not,
// the boy's entry before his line, the end of the dialogue by taps and by the back key, the
// typing in each language, and play starting only once the dialogue has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/utf8.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/swipe_targets.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/screens/home_screen_controller.h"
#include "game/screens/conversation_system.h"
#include "game/screens/game_over_pop_controller.h"
#include "game/text/localization_manager.h"
#include "play_fixture.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;

// A 60 by 80 lot with one horizontal car.
const char* const kBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":-15,"z":0},"Scale":{"x":3,"z":2}}],)"
    R"("CarId":[0],"WallData":[],"MovingObstaclePath":[],"MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";

// One frame of the simulated clock. The timing checks allow about this much error, since a change
// that falls due between two frames is first seen in the later one.
constexpr double kFrame = 1.0 / 60;    // seconds
constexpr ConversationDef kDef{};
// How far a sampled slide position may be from the straight line between its two end places.
constexpr float kNear = 0.5f;          // canvas units

// What the dialogue shows at the end of one frame.
struct Sample {
  // World time, not time since the dialogue opened; the tests subtract the first sample's time
  // where they need the latter.
  double time = 0;
  bool girlOn = false, boyOn = false, prompt = false;
  float girlX = 0, boyX = 0;
  float girlBubble = 0, boyBubble = 0;  // scale
  std::u32string girlLine, boyLine;
};

// Runs the dialogue frame by frame and keeps one Sample per rendered frame while it exists. Tests
// drive it with fed input, then search the samples afterwards, so a short phase can be checked
// without stopping in the middle of it.
class DialogueTest : public play_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Set after the base SetUp, so that nothing done there can override it.
    autoCloseDialogue = false;
    // Some tests call TearDown and SetUp again for each of their cases, on the same fixture
    // object. Without these resets a new case would start with the last case's samples, and
    // samples_.front() would be the wrong start time.
    talk_.Reset();
    samples_.clear();
    recorded_ = false;
    // The Render phase is the sampling point, so each sample holds the state that the frame draws.
    world().AddPhaseHook(engine::FramePhase::Render, [this] { Record(); });
  }
  void TearDown() override {
    // The selected language is static state, so a test that ends in Hebrew would otherwise hand it
    // on to the next one.
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    PlayTest::TearDown();
  }

  // A level in play in the language, the dialogue's first frame run.
  void Open(GameLanguage language = GameLanguage::English) {
    // The language is chosen before the level opens, so the dialogue is in that language from its
    // first frame.
    GeneralDataManager::SetSelectedLanguage(language);
    ASSERT_TRUE(PlayRecord(kBoard, 3));
    // Record() fills talk_ during the frames that PlayRecord runs. A failed ASSERT ends only this
    // helper, not the test that called it.
    ASSERT_TRUE(talk_) << "the gameplay screen opened the dialogue";
    ASSERT_TRUE(DialogueOpen());
  }

  // A press and a release anywhere, in two frames.
  void Tap() {
    // Each edge of the press gets its own frame, so a tap also moves the dialogue on by two
    // frames.
    engine::Input::FeedPointerDown({540, 960});
    Step();
    engine::Input::FeedPointerUp({540, 960});
    Step();
  }
  // A press, a drag and a release, one frame each, as a finger makes a swipe.
  void PointerSwipe(engine::Vector2 from, engine::Vector2 to) {
    engine::Input::FeedPointerDown(from);
    Step();
    engine::Input::FeedPointerMove(to);
    Step();
    engine::Input::FeedPointerUp(to);
    Step();
  }
  void SwipeCarRight() {
    // Looked up at each call, so the swipe starts from where the car is now.
    const auto at = SwipeTargetPoint(world(), "car 0");
    ASSERT_TRUE(at) << "car 0 on screen";
    PointerSwipe(*at, *at + engine::Vector2{200, 0});
  }
  void Back() {
    engine::Input::FeedKey(engine::KeyCode::Back, true);
    Step();
    // The release is only fed here and waits for the next frame, so the caller's checks see the
    // state right after the frame of the key press.
    engine::Input::FeedKey(engine::KeyCode::Back, false);
  }
  // The reference turns false once the dialogue is destroyed, so a closed dialogue counts as
  // having no prompt.
  bool PromptShown() const { return talk_ && talk_->tapToSkipText->gameObject().activeSelf(); }
  void RunUntilPrompt() { ASSERT_TRUE(RunUntil([this] { return PromptShown(); }, 10)) << "the line is complete"; }

  // The first sample that holds the condition, from `from` on.
  std::optional<Sample> First(const std::function<bool(const Sample&)>& condition, double from = 0) const {
    // The small slack keeps a sample taken exactly at `from` from being lost to rounding. The
    // result is a copy, so it stays valid when samples_ grows.
    for (const Sample& s : samples_)
      if (s.time >= from - 1e-9 && condition(s)) return s;
    return std::nullopt;
  }
  // Translates into the language selected at the time of the call, and decodes to code points so
  // that the result compares directly with a sample's line.
  static std::u32string Line(const char* key) { return engine::DecodeUtf8(LocalizationManager::Translate(key)); }
  static bool PopupOpen(GeneralDataManager::Popup popup) {
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    return std::find(list.begin(), list.end(), popup) != list.end();
  }
  // Counts entries whose whole text matches; a longer entry that merely contains the text does not
  // count.
  static int LogLines(const std::string& text) {
    int n = 0;
    for (const auto& entry : engine::Log::Entries()) n += entry.text == text;
    return n;
  }

  // Found by Record() for the first dialogue only. A test that opens a second one has to look it
  // up again itself.
  engine::Ref<ConversationSystem> talk_;
  std::vector<Sample> samples_;

 private:
  // Searches on every frame until the dialogue first appears, then adds one sample per frame until
  // it is destroyed.
  void Record() {
    if (!talk_) {
      // Stops the search for good after the first dialogue, so a later one does not mix its
      // samples in unless the test sets talk_ itself.
      if (recorded_) return;  // the dialogue has gone
      talk_ = world().FindObjectOfType<ConversationSystem>();
      if (!talk_) return;
    }
    recorded_ = true;
    Sample s;
    s.time = world().time();
    s.girlOn = talk_->girlGO->activeSelf();
    s.boyOn = talk_->boyGO->activeSelf();
    s.prompt = PromptShown();
    s.girlX = talk_->girl->anchoredPosition.x;
    s.boyX = talk_->boy->anchoredPosition.x;
    s.girlBubble = talk_->girlMessageBox->transform().localScale().x;
    s.boyBubble = talk_->boyMessageBox->transform().localScale().x;
    s.girlLine = talk_->girlText->CodePoints();
    s.boyLine = talk_->boyText->CodePoints();
    samples_.push_back(std::move(s));
  }
  bool recorded_ = false;
};

// Runs to the first prompt, then checks the recorded phases in order. Each phase is timed from the
// sample that ended the one before, so an error in one does not add to the next.
TEST_F(DialogueTest, TheGirlSlidesInHerBubbleGrowsHerLineTypesAndThenThePromptShows) {
  Open();
  RunUntilPrompt();
  const std::u32string line = Line("DIALOGUE_LINE_1");
  // The reference stays good because no further frame runs in this test, so samples_ does not
  // grow.
  const Sample& start = samples_.front();
  EXPECT_TRUE(start.girlOn);
  EXPECT_FALSE(start.boyOn);
  EXPECT_FALSE(start.prompt);
  EXPECT_FLOAT_EQ(start.girlX, kDef.girlFromX) << "she starts off the right edge";
  EXPECT_EQ(start.girlBubble, 0);
  const double t0 = start.time;

  // A linear slide of moveDuration, exactly at its end place afterwards.
  const auto slid = First([](const Sample& s) { return s.girlX == kDef.girlToX; });
  ASSERT_TRUE(slid);
  // The end is seen at the first frame at or after its due time, so it may be up to a frame off;
  // the extra one percent absorbs rounding.
  EXPECT_NEAR(slid->time - t0, kDef.moveDuration, kFrame * 1.01);
  for (const Sample& s : samples_) {
    if (s.time >= slid->time) break;
    // The share of the slide that has passed: at 0.5 she is expected midway between girlFromX and
    // girlToX.
    const double t = (s.time - t0) / kDef.moveDuration;
    EXPECT_NEAR(s.girlX, kDef.girlFromX + (kDef.girlToX - kDef.girlFromX) * t, kNear) << "at " << s.time - t0;
    EXPECT_EQ(s.girlBubble, 0) << "no bubble during the slide";
  }

  // The bubble grows linearly over 0.3 s from the slide's end; the line is typed from then on.
  const auto grown = First([](const Sample& s) { return s.girlBubble == 1; });
  ASSERT_TRUE(grown);
  EXPECT_NEAR(grown->time - slid->time, kDef.bubbleGrowSeconds, kFrame * 1.01);
  for (const Sample& s : samples_) {
    if (s.time < slid->time) continue;
    if (s.time >= grown->time) break;
    // The scale equals the share of the growth time that has passed: 0.15 s into a 0.3 s growth
    // gives 0.5.
    EXPECT_NEAR(s.girlBubble, (s.time - slid->time) / kDef.bubbleGrowSeconds, 1e-3) << "at " << s.time - t0;
    EXPECT_TRUE(s.girlLine.empty()) << "nothing typed while the bubble grows";
  }

  // One more code point every typeSpeed, each the line's next one; the prompt once it is all there.
  std::size_t typed = 0;
  for (const Sample& s : samples_) {
    if (s.time < grown->time) continue;
    // Several frames pass between two code points, so samples that show no change are skipped.
    if (s.girlLine.size() == typed) continue;
    // Fatal, because a jump of two code points would put every later expected time out of step
    // with `typed`.
    ASSERT_EQ(s.girlLine.size(), typed + 1) << "at " << s.time - t0;
    EXPECT_EQ(s.girlLine, line.substr(0, typed + 1));
    // The first code point is due as soon as the bubble is full, since `typed` is still 0. At 0.05
    // s each, the eleventh is due 0.5 s later.
    EXPECT_NEAR(s.time - grown->time, typed * kDef.typeSpeed, kFrame * 1.01) << "code point " << typed;
    EXPECT_FALSE(s.prompt) << "no prompt while typing";
    ++typed;
  }
  EXPECT_EQ(typed, line.size());
  const auto prompted = First([](const Sample& s) { return s.prompt; });
  ASSERT_TRUE(prompted);
  // The whole line counts here, not one less: the last code point appears at size - 1 steps, and
  // the prompt follows one typeSpeed after it.
  EXPECT_NEAR(prompted->time - t0,
              kDef.moveDuration + kDef.bubbleGrowSeconds + static_cast<double>(line.size()) * kDef.typeSpeed,
              2 * kFrame);
  EXPECT_EQ(talk_->tapToSkipText->text, LocalizationManager::Translate("TAP_TO_SKIP"));
  EXPECT_FALSE(GameManager::Instance->isGameStart) << "play waits for the dialogue";
}

TEST_F(DialogueTest, TapsBeforeTheLineIsCompleteAreIgnoredAndTheFirstTapAfterGoesOn) {
  Open();
  // During the slide, during the bubble's growth and during the typing.
  for (const double at : {0.4, 1.1, 1.3 + 0.5, 1.3 + 2.0}) {
    SCOPED_TRACE(at);
    // Only the time still missing is run, because each tap has used two frames itself. After the
    // tap at 0.4 the clock stands near 0.43, so about 0.67 s remain until 1.1.
    RunSeconds(at - (world().time() - samples_.front().time));
    Tap();
    EXPECT_EQ(Plays("Click"), 0);
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(talk_->boyText->text.empty());
    // A prefix check suits every moment: the text is still empty during the slide and the growth,
    // and part of the line during the typing.
    EXPECT_TRUE(Line("DIALOGUE_LINE_1").starts_with(talk_->girlText->CodePoints())) << "still the first line";
  }
  RunUntilPrompt();
  EXPECT_EQ(talk_->girlText->CodePoints(), Line("DIALOGUE_LINE_1")) << "the line was not cut short";

  // Only the press is fed before the checks, which shows that the dialogue goes on at the press
  // and does not wait for the release.
  engine::Input::FeedPointerDown({100, 1800});
  Step();
  EXPECT_FALSE(PromptShown()) << "the prompt goes with the tap";
  EXPECT_EQ(Plays("Click"), 1);
  EXPECT_EQ(talk_->girlMessageBox->transform().localScale().x, 0) << "the next line's bubble grows again";
  EXPECT_TRUE(talk_->girlText->text.empty());
  engine::Input::FeedPointerUp({100, 1800});
  RunUntilPrompt();
  EXPECT_EQ(talk_->girlText->CodePoints(), Line("DIALOGUE_LINE_2"));
  EXPECT_EQ(Plays("Click"), 1) << "a release plays nothing";
}

// Taps through all three lines first, then reads the order of the two speakers back from the
// samples.
TEST_F(DialogueTest, TheBoySlidesInOnlyBeforeHisLineAndTheThirdTapClosesTheDialogue) {
  Open();
  for (int line = 0; line < 3; ++line) {
    RunUntilPrompt();
    Tap();
  }
  EXPECT_FALSE(DialogueOpen());
  EXPECT_FALSE(GeneralDataManager::ActivePopUpObj);
  EXPECT_TRUE(GeneralDataManager::Instance->currentOpenedPopupList.empty());
  EXPECT_EQ(LogLines("Conversation finished."), 1);
  EXPECT_EQ(Plays("Click"), 3);

  // The girl slid once, at the start, and stood still afterwards.
  const auto girlIn = First([](const Sample& s) { return s.girlX == kDef.girlToX; });
  ASSERT_TRUE(girlIn);
  for (const Sample& s : samples_) {
    if (s.time < girlIn->time) continue;
    EXPECT_FLOAT_EQ(s.girlX, kDef.girlToX) << "at " << s.time;
  }
  // The boy came on after the second tap, with the girl gone, and slid in before his line.
  const auto boyOn = First([](const Sample& s) { return s.boyOn; });
  ASSERT_TRUE(boyOn);
  EXPECT_FALSE(boyOn->girlOn);
  EXPECT_FLOAT_EQ(boyOn->boyX, kDef.boyFromX);
  // Her label keeps its text when she is switched off, so the sample still tells which line came
  // before him.
  EXPECT_EQ(Line("DIALOGUE_LINE_2"), boyOn->girlLine) << "he comes after the girl's second line";
  // The search starts at his entry, so a position from before he came on cannot match.
  const auto boyIn = First([](const Sample& s) { return s.boyX == kDef.boyToX; }, boyOn->time);
  ASSERT_TRUE(boyIn);
  EXPECT_NEAR(boyIn->time - boyOn->time, kDef.moveDuration, kFrame * 1.01);
  // Three spans: before he is on, during his slide, and from his arrival to the end.
  for (const Sample& s : samples_) {
    if (s.time < boyOn->time) {
      EXPECT_FALSE(s.boyOn);
      EXPECT_TRUE(s.boyLine.empty());
    } else if (s.time < boyIn->time) {
      EXPECT_EQ(s.boyBubble, 0) << "his bubble waits for his slide";
      EXPECT_TRUE(s.boyLine.empty());
      EXPECT_FALSE(s.girlOn);
    } else {
      EXPECT_FLOAT_EQ(s.boyX, kDef.boyToX);
      EXPECT_FALSE(s.girlOn);
    }
  }
  // Sampling stops when the dialogue is destroyed, so the last sample holds his line as it stood
  // just before the close.
  EXPECT_EQ(samples_.back().boyLine, Line("DIALOGUE_LINE_3"));
}

TEST_F(DialogueTest, NoSwipeReachesTheLotWhileTheDialogueIsUpNorFromTheGestureThatClosesIt) {
  Open();
  // Past the 1.3 s of slide and growth, so the swipe falls into the typing.
  RunSeconds(2);
  SwipeCarRight();
  // Gives a car that had wrongly taken the swipe time to leave its state before the check.
  RunSeconds(0.5);
  EXPECT_EQ(Car(0)->Get_Current_CarState(), CarState::OnField) << "a swipe during the typing";
  // Two taps pass the girl's lines, which leaves the boy's line for the swipe to close.
  for (int line = 0; line < 2; ++line) {
    RunUntilPrompt();
    Tap();
  }
  RunUntilPrompt();
  SwipeCarRight();  // its press ends the dialogue
  EXPECT_FALSE(DialogueOpen());
  RunSeconds(0.5);
  EXPECT_EQ(Car(0)->Get_Current_CarState(), CarState::OnField) << "the closing swipe";
  EXPECT_FALSE(engine::Log::ContainsSubstring("[TouchDetectController] Swipe"));
  EXPECT_EQ(GameManager::Instance->movesUsed, 0);

  // With play started, the same swipe must now work. This shows that the earlier checks passed
  // because of the dialogue and not because the swipe misses the car.
  ASSERT_TRUE(GameManager::Instance->isGameStart);
  SwipeCarRight();
  EXPECT_TRUE(RunUntil([] { return Car(0)->Get_Current_CarState() != CarState::OnField; }, 3))
      << "the next swipe plays";
}

TEST_F(DialogueTest, TheGestureThatClosesADialogueAfterPauseLeavesTheOldSelectionAlone) {
  Open();
  // The back key is the short way past the first dialogue, which is not the subject here.
  Back();
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance->isGameStart; }, 0.1));
  // A swipe across the car's axis selects it and moves nothing; the selection stays.
  const auto at = SwipeTargetPoint(world(), "car 0");
  ASSERT_TRUE(at);
  PointerSwipe(*at, *at + engine::Vector2{0, 200});
  ASSERT_TRUE(TouchDetectController::Inst->_clickedObject == &Car(0)->gameObject());
  GamePlayController::Instance()->Pause_button_Click();
  HomeScreenController::Instance()->Play_Button_Click();
  Step();
  ASSERT_TRUE(DialogueOpen()) << "the new gameplay screen opens a new dialogue";
  // The first dialogue is gone and Record() no longer searches, so without this PromptShown()
  // would stay false and the wait below would run out.
  talk_ = world().FindObjectOfType<ConversationSystem>();
  for (int line = 0; line < 2; ++line) {
    RunUntilPrompt();
    Tap();
  }
  RunUntilPrompt();
  SwipeCarRight();  // its release would be the old selection's swipe to the right
  RunSeconds(0.5);
  EXPECT_EQ(Car(0)->Get_Current_CarState(), CarState::OnField);
  EXPECT_EQ(GameManager::Instance->movesUsed, 0);
  EXPECT_TRUE(GameManager::Instance->isGameStart);
}

TEST_F(DialogueTest, TheSecondChanceClosesTheDialogueThatItsNewScreenOpens) {
  Open();
  Back();
  ASSERT_TRUE(RunUntil([] { return GameManager::Instance->isGameStart; }, 0.1));
  GameManager::Instance->StartRoutine(GameManager::Instance->GameOver(0.1f, GameOverReason::OutOfMoves));
  ASSERT_TRUE(RunUntil([] { return PopupOpen(GeneralDataManager::Popup::GameOver); }, 2));
  Step();
  const auto gameOver = world().FindObjectOfType<GameOverPopController>();
  ASSERT_TRUE(gameOver);
  // Called directly, with no frame run after it, so the next checks see what the call itself
  // leaves behind.
  gameOver->WatchButtonReward();
  EXPECT_TRUE(GeneralDataManager::Instance->currentOpenedPopupList.empty()) << "neither popup is left";
  EXPECT_FALSE(GeneralDataManager::ActivePopUpObj);
  EXPECT_FALSE(world().FindObjectOfType<ConversationSystem>());
  Step();
  EXPECT_TRUE(GameManager::Instance->isGameStart) << "play goes on at once";
  EXPECT_EQ(GameManager::Instance->targetMoves, 5);
  EXPECT_EQ(LogLines("Conversation finished."), 0);
}

TEST_F(DialogueTest, TheBackKeyClosesTheDialogueAtOnceWithoutItsLogLine) {
  const struct {
    const char* when;
    int taps;        // lines passed by taps first
    // Counted from the end of the last tap, or from the opening when there are none. That puts 0.5
    // s inside the speaker's slide.
    double seconds;  // then this long
  } cases[] = {
      {"during the girl's slide", 0, 0.5},
      {"while the first line types", 0, 2.0},
      {"with the first line's prompt", 0, 6.0},
      {"during the boy's slide", 2, 0.5},
      {"with the last line's prompt", 2, 6.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    // Each case gets a fresh game. The first pass tears down the one that the test framework had
    // already set up.
    TearDown();
    SetUp();
    Open();
    for (int i = 0; i < c.taps; ++i) {
      RunUntilPrompt();
      Tap();
    }
    RunSeconds(c.seconds);
    ASSERT_TRUE(DialogueOpen());
    Back();
    // Back() has run one frame only, so a close that took longer would fail here.
    EXPECT_FALSE(GeneralDataManager::ActivePopUpObj) << "gone in the frame of the key";
    EXPECT_TRUE(GeneralDataManager::Instance->currentOpenedPopupList.empty());
    EXPECT_EQ(LogLines("Conversation finished."), 0);
    EXPECT_EQ(GeneralDataManager::CurrentScreen, GeneralDataManager::Screen::GamePlay) << "the screen stays";
    EXPECT_TRUE(RunUntil([] { return GameManager::Instance->isGameStart; }, 0.1)) << "play starts";
  }
}

// Plays all three lines in each language and compares the full sequence of shown texts with one
// built from the stored lines.
TEST_F(DialogueTest, EachLanguageTypesItsOwnWayOnItsOwnFont) {
  const struct {
    GameLanguage language;
    bool inFront;  // each code point goes in front of the shown ones, on a right-to-left label
    const char* font;
  } cases[] = {
      {GameLanguage::English, false, "DejaVuSans-Bold"},
      {GameLanguage::French, false, "LiberationSans"},
      {GameLanguage::Hebrew, true, "DejaVuSans-Bold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    TearDown();
    SetUp();
    Open(c.language);
    for (int i = 0; i < 2; ++i) {
      RunUntilPrompt();
      Tap();
    }
    // Waits without a tap: all three lines are now typed, and the dialogue is still open, so its
    // labels can be read.
    RunUntilPrompt();
    ASSERT_FALSE(samples_.empty());
    for (const auto& [label, lines] :
         {std::pair{talk_->girlText, std::vector<const char*>{"DIALOGUE_LINE_1", "DIALOGUE_LINE_2"}},
          std::pair{talk_->boyText, std::vector<const char*>{"DIALOGUE_LINE_3"}}}) {
      EXPECT_EQ(label->rightToLeft, c.inFront);
      EXPECT_EQ(label->font.name, c.font);
      // Every step of the typing adds the next stored code point at its end of the shown text.
      std::vector<std::u32string> expected, shown;
      for (const char* key : lines) {
        const std::u32string stored = Line(key);
        for (std::size_t n = 1; n <= stored.size(); ++n) {
          std::u32string part = stored.substr(0, n);
          // Reversing the prefix gives what adding in front produces: a stored "abc" shows as "a",
          // "ba", "cba", where the other languages show "a", "ab", "abc".
          if (c.inFront) part.assign(part.rbegin(), part.rend());
          expected.push_back(part);
        }
      }
      const bool girl = label == talk_->girlText;
      for (const Sample& s : samples_) {
        const std::u32string& now = girl ? s.girlLine : s.boyLine;
        // Folds frames with the same text into one step and skips the empty text before and
        // between lines, so "", "a", "a", "ab" becomes "a", "ab".
        if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
      }
      // Comparing whole lists also catches a skipped step, an extra one or a wrong order.
      EXPECT_EQ(shown, expected);
    }
  }
}

TEST_F(DialogueTest, EveryLineFitsItsBubbleInEveryLanguage) {
  Open();
  for (const GameLanguage language : {GameLanguage::English, GameLanguage::French, GameLanguage::Hebrew}) {
    GeneralDataManager::SetSelectedLanguage(language);
    // Both labels are tried with all three lines, including those that the other speaker says, so
    // a line could change speaker and still fit.
    for (const auto& label : {talk_->girlText, talk_->boyText})
      for (const char* key : {"DIALOGUE_LINE_1", "DIALOGUE_LINE_2", "DIALOGUE_LINE_3"}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(language)) + " " + key);
        // The text is set whole, without the typing, because only the finished line's size matters
        // here.
        label->text = LocalizationManager::Translate(key);
        if (language == GameLanguage::French) label->font = {GameManager::Instance->Arial};
        const auto layout = label->ComputeLayout();
        const auto size = label->rectTransform().rect().size();
        // The layout reports the size it really used; if it equals the label's own size, the text
        // fitted without being made smaller.
        EXPECT_FLOAT_EQ(layout.fontSize, label->fontSize) << "no shrinking";
        EXPECT_LE(layout.height, size.y);
        EXPECT_LE(layout.width, size.x);
      }
  }
}

}  // namespace
