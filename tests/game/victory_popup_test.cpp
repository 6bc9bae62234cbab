// The two victory popups: what they pay and save as they start, their labels by language, the
// celebration their opening animation runs, the double reward and their buttons. A won level
// opens the level popup through the real level-complete sequence; the rest open a popup the
// way that sequence does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/level_generator.h"
#include "game/scenes/building_pictures.h"
#include "game/screens/boss_challenge_complete_controller.h"
#include "game/screens/level_complete_reward_coin_controller.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/common_game_data.h"
#include "game/text/localization_manager.h"
#include "play_fixture.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;
using Popup = GeneralDataManager::Popup;

// One car across the lot at (15, 15): swiped Left it drives out and wins.
const char* const kOneCar =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}}],)"
    R"("CarId":[0],"WallData":[],"MovingObstaclePath":[],"MovingObstaclePaths":[],"ChallengeTimeMultiplier":30})";
// Two cars: the level after it, told apart by its car count.
const char* const kTwoCars =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-15,"z":-20},"Scale":{"x":2,"z":3}}],"CarId":[0,1],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[],"ChallengeTimeMultiplier":30})";

// Past the whole celebration: count-up at 0.4 s, then two moves of 1 s.
constexpr double kCelebrationEnd = 2.6;

// Adds popup helpers to the play fixture. A test reaches a popup through WinLevel, which plays a
// real win, or through Open, which sets the run's result by hand; both end on the frame that
// starts the popup, so the coins and labels can be read at once. Tests that loop over cases call
// TearDown and SetUp themselves; gtest's own calls open the first game and close the last, so the
// pairs stay balanced.
class VictoryPopupTest : public play_test::PlayTest {
 protected:
  // The chosen language goes back to English before the base class tears down, so a French or
  // Hebrew case does not hand its language to the next one.
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    PlayTest::TearDown();
  }

  // Reads the manager's list of open popups, not the scene. A popup can be listed before its
  // controller has started, which is why WinLevel runs one more frame after this turns true.
  static bool PopupOpen(Popup kind) {
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    return std::find(list.begin(), list.end(), kind) != list.end();
  }
  static engine::Ref<LevelCompleteRewardCoinController> LevelPopup() {
    return engine::World::Current().FindObjectOfType<LevelCompleteRewardCoinController>();
  }
  static engine::Ref<BossChallengeCompleteController> BossPopup() {
    return engine::World::Current().FindObjectOfType<BossChallengeCompleteController>();
  }
  // The name is that of an object under the popup's Card, and that object must carry a Button. A
  // wrong name throws with the name in the message, so the test fails there and not on a null
  // pointer.
  static engine::Button& ButtonOf(engine::Component& popup, const char* name) {
    engine::Transform* found = popup.transform().Find(std::string("Card/") + name);
    if (!found) throw std::logic_error(std::string("no button ") + name);
    return *found->gameObject().GetComponent<engine::Button>();
  }
  // Counts the log entries that contain the part anywhere in their text. The entries are held in a
  // local first, so that both iterators come from the same container.
  static int LinesWith(const std::string& part) {
    const auto entries = engine::Log::Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const engine::LogEntry& e) {
      return e.text.find(part) != std::string::npos;
    }));
  }

  // Wins the one-car record as level number `level` and runs the frame in which the popup starts.
  engine::Ref<LevelCompleteRewardCoinController> WinLevel(int level) {
    // An empty reference tells the caller that no popup was reached, so each caller asserts the
    // result before using it.
    if (!PlayRecord(kOneCar, level)) return {};
    Swipe(0, SwipeDirection::Left);
    if (!RunUntil([] { return PopupOpen(Popup::LevelCompleteCoinReward); }, 20)) {
      ADD_FAILURE() << "the level was not won";
      return {};
    }
    Step();
    return LevelPopup();
  }

  // Opens a victory popup as the level-complete sequence does, after a run paying `reward`.
  void Open(Popup kind, CurrentChallengeType type, int reward) {
    // The type and the reward are set before the popup is shown because its start, run by the Step
    // below, uses both: the reward is what it pays, and the level popup refuses a type other than
    // Level.
    GameManager::Instance->challengeType = type;
    GameManager::Instance->levelOrChallengeCompleteReward = reward;
    GameManager::Instance->Show_Popup(kind, true);
    Step();
  }
};

// --- Start: reward, progress and labels -------------------------------------------------------

TEST_F(VictoryPopupTest, AWonFirstLevelPaysAndRaisesTheLevelAtOnceWithItsTitleInEachLanguage) {
  const struct {
    GameLanguage language;
    const char* header;
  } cases[] = {{GameLanguage::English, "LevelCompleteHeader_English"},
               {GameLanguage::French, "LevelCompleteHeader_French"},
               {GameLanguage::Hebrew, "LevelCompleteHeader_Hebrew"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    // Each language gets a fresh game. The language is chosen after SetUp because TearDown has
    // just put English back, and before the win because the popup picks its labels as it starts.
    TearDown();
    SetUp();
    GeneralDataManager::SetSelectedLanguage(c.language);
    const int coinsBefore = CommonGameData::Coin();
    auto popup = WinLevel(0);
    ASSERT_TRUE(popup);
    // The real sequence works out this reward, so the test reads it and fixes no number. The check
    // above zero keeps the coin comparison below from passing when nothing was paid.
    const int reward = GameManager::Instance->levelOrChallengeCompleteReward;
    EXPECT_GT(reward, 0);
    EXPECT_EQ(popup->givenCoin, reward);
    EXPECT_EQ(CommonGameData::Coin(), coinsBefore + reward) << "paid as the popup starts";
    EXPECT_EQ(CommonGameData::LevelNumber(), 1);
    EXPECT_EQ(popup->coinText->text, "0") << "no count-up yet";
    const std::string word = LocalizationManager::Translate("LEVEL");
    // Hebrew puts the number first and ends with a space, the other languages put the word first.
    // Winning level number 0 shows 1 in both forms.
    EXPECT_EQ(popup->levelText->text, c.language == GameLanguage::Hebrew ? "1" + word + " " : word + " 1");
    EXPECT_EQ(popup->nextButtonText->text, LocalizationManager::Translate("NEXT"));
    EXPECT_EQ(popup->headerImage->sprite.name, c.header);
  }
}

TEST_F(VictoryPopupTest, TheBuildingIsAUniformDrawShownAtItsNativeSize) {
  ASSERT_TRUE(PlayRecord(kOneCar));
  ASSERT_EQ(kBuildingPictures.size(), 6u);
  // The draw is reduced modulo the six pictures: 0 gives index 0, 4 gives 4, and 11 wraps round to
  // 5, the last one.
  for (const std::uint32_t draw : {0u, 4u, 11u}) {
    SCOPED_TRACE(draw);
    // Closes the popup of the previous draw, so that the lookup below finds the one opened for
    // this draw.
    GameManager::Instance->HideAllPopUp();
    ScriptRandom({}, draw);  // every draw, whoever takes it
    Open(Popup::LevelCompleteCoinReward, CurrentChallengeType::Level, 10);
    auto popup = LevelPopup();
    ASSERT_TRUE(popup);
    const int index = static_cast<int>(draw % 6);
    EXPECT_EQ(GameManager::Instance->BuildingIndex, index);
    const auto image = popup->building->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite.name, kBuildingPictures[static_cast<std::size_t>(index)]);
    EXPECT_EQ(engine::RectTransform::Of(image->gameObject()).sizeDelta, image->sprite.size);
    // Without this, an image with no size would pass the comparison above as zero equal to zero.
    EXPECT_GT(image->sprite.size.x, 0);
  }
}

// Their pictures are read with the gameplay screen: opening either popup at the end of a play
// decodes none, in each language.
TEST_F(VictoryPopupTest, ThePopupsReadNoPictureWhenTheyOpen) {
  for (const GameLanguage language : {GameLanguage::English, GameLanguage::French, GameLanguage::Hebrew}) {
    SCOPED_TRACE(static_cast<int>(language));
    TearDown();
    SetUp();
    GeneralDataManager::SetSelectedLanguage(language);
    ASSERT_TRUE(PlayRecord(kOneCar, 3));
    const auto& sprites = engine::SpriteLibrary::Of(engine::World::Current());
    // The count is taken after the gameplay screen has been built in the chosen language, so its
    // own reads are left out. One comparison at the end covers both popups, since a read by either
    // would raise the count.
    const std::uint64_t before = sprites.reads();
    Open(Popup::LevelCompleteCoinReward, CurrentChallengeType::Level, 30);
    ASSERT_TRUE(LevelPopup());
    GameManager::Instance->HideAllPopUp();
    Open(Popup::BossChallengeComplete, CurrentChallengeType::BossChallenge, 30);
    ASSERT_TRUE(BossPopup());
    EXPECT_EQ(sprites.reads(), before);
  }
}

TEST_F(VictoryPopupTest, TheLevelPopupRefusesAnyOtherChallengeType) {
  ASSERT_TRUE(PlayRecord(kOneCar, 6));
  // A mismatched pair on purpose: the level popup with a boss run. The popup still opens, but it
  // logs one line, leaves the level number at 6 and does not write the word for level in its
  // label.
  Open(Popup::LevelCompleteCoinReward, CurrentChallengeType::BossChallenge, 30);
  auto popup = LevelPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(LinesWith("serves ordinary levels only"), 1);
  EXPECT_EQ(CommonGameData::LevelNumber(), 6) << "no progress recorded";
  EXPECT_EQ(popup->levelText->text.find(LocalizationManager::Translate("LEVEL")), std::string::npos);
}

TEST_F(VictoryPopupTest, TheBossPopupAdvancesTheBossDataAndLeavesTheNumbersAlone) {
  for (const GameLanguage language : {GameLanguage::English, GameLanguage::French}) {
    SCOPED_TRACE(static_cast<int>(language));
    TearDown();
    SetUp();
    GeneralDataManager::SetSelectedLanguage(language);
    ASSERT_TRUE(PlayRecord(kOneCar, 9));
    // The level number is 9 and both boss values are 3, so a change to the wrong one shows up.
    // Just the unblocked challenge may move, from 3 to 4.
    CommonGameData::SetBossChallengeNumber(3);
    ChallengeDataManager::SetUnblockChallengeNumber(3);
    const int coinsBefore = CommonGameData::Coin();
    Open(Popup::BossChallengeComplete, CurrentChallengeType::BossChallenge, 220);
    auto popup = BossPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(CommonGameData::Coin(), coinsBefore + 220);
    EXPECT_EQ(popup->levelText->text, LocalizationManager::Translate("BOSS_CHALLENGE")) << "no number";
    EXPECT_EQ(CommonGameData::LevelNumber(), 9);
    EXPECT_EQ(CommonGameData::BossChallengeNumber(), 3);
    EXPECT_EQ(ChallengeDataManager::UnblockChallengeNumber(), 4) << "the next challenge is unblocked";
    // Compares two truths, so it checks both directions: French must use the Arial font and
    // English must not.
    EXPECT_EQ(popup->levelText->font.name == GameManager::Instance->Arial, language == GameLanguage::French);
    EXPECT_EQ(popup->headerImage->sprite.name,
              language == GameLanguage::French ? "BossCompleteHeader_French" : "BossCompleteHeader_English");
  }
}

// --- The opening animation and the celebration -------------------------------------------------

TEST_F(VictoryPopupTest, TheCelebrationCountsUpDrivesTheCarInAndGrowsTheMessage) {
  for (const GameLanguage language : {GameLanguage::English, GameLanguage::French, GameLanguage::Hebrew}) {
    SCOPED_TRACE(static_cast<int>(language));
    TearDown();
    SetUp();
    GeneralDataManager::SetSelectedLanguage(language);
    auto popup = WinLevel(0);
    ASSERT_TRUE(popup);
    // Taken right after the start frame, before the building moves. The check against the centre
    // further down needs it to prove that the building travelled there and did not simply begin
    // there.
    const auto start = popup->building->position();
    // This is 0.2 s into the count-up, which begins at 0.4 s, and within the first one-second
    // move, so the car is still visible and the message still hidden.
    RunSeconds(0.6);
    const auto& counted = popup->coinText->text;
    ASSERT_FALSE(counted.empty());
    EXPECT_EQ(counted[0], '+') << counted;
    EXPECT_TRUE(popup->car->gameObject().activeSelf()) << "still driving";
    EXPECT_FALSE(popup->Victorytext->gameObject().activeSelf());

    // Brings the total to 2.6 s. The two moves end at 0.4 + 1 + 1 = 2.4 s, which leaves 0.2 s to
    // spare.
    RunSeconds(kCelebrationEnd - 0.6);
    EXPECT_EQ(popup->coinText->text, "+" + std::to_string(popup->givenCoin));
    EXPECT_FALSE(popup->car->gameObject().activeSelf()) << "the car went into the building";
    const auto centre = popup->centerTarget->position();
    EXPECT_NEAR(popup->building->position().x, centre.x, 0.5f);
    EXPECT_NEAR(popup->building->position().y, centre.y, 0.5f);
    EXPECT_GT(start.x - centre.x, 100) << "it moved to the centre";
    auto& message = *popup->Victorytext;
    EXPECT_TRUE(message.gameObject().activeSelf());
    EXPECT_EQ(message.text, LocalizationManager::Translate("VICTORY_MESSAGE"));
    EXPECT_EQ(message.rightToLeft, language == GameLanguage::Hebrew);
    EXPECT_EQ(message.font.name == GameManager::Instance->Arial, language == GameLanguage::French);
    EXPECT_NEAR(message.transform().localScale().x, 1, 1e-4f);
  }
}

TEST_F(VictoryPopupTest, TheLevelPopupStopsItsOpeningForTheHighlightAndTheBossPopupDoesNot) {
  ASSERT_TRUE(PlayRecord(kOneCar));
  for (const Popup kind : {Popup::LevelCompleteCoinReward, Popup::BossChallengeComplete}) {
    SCOPED_TRACE(static_cast<int>(kind));
    GameManager::Instance->HideAllPopUp();
    const bool level = kind == Popup::LevelCompleteCoinReward;
    Open(kind, level ? CurrentChallengeType::Level : CurrentChallengeType::BossChallenge, 10);
    // The two popups are different types, so one arm is cast to the shared base to give the
    // conditional a common type.
    engine::Component& popup = level ? static_cast<engine::Component&>(*LevelPopup()) : *BossPopup();
    auto opening = popup.GetComponent<engine::Animator>();
    auto highlight = level ? LevelPopup()->doubleRewardAnimation : BossPopup()->doubleRewardAnimation;
    // The highlight has to begin between 1.4 s and 1.6 s after the popup's first frame, so the
    // state is checked on either side of that window. At its start the level popup's opening
    // animator is switched off, while the boss popup's stays on.
    RunSeconds(1.4);
    EXPECT_TRUE(opening->enabled());
    EXPECT_FALSE(highlight->IsPlaying());
    RunSeconds(0.2);
    EXPECT_TRUE(highlight->IsPlaying());
    EXPECT_EQ(opening->enabled(), !level);
  }
}

// --- The double reward ---------------------------------------------------------------------------

TEST_F(VictoryPopupTest, TheDoubleRewardPaysTwiceTheRewardOnceAndTheLabelEndsOnTheTotal) {
  const struct {
    const char* what;
    // The count-up begins at 0.4 s, so 0.1 falls before it, 0.55 during it, and at 1.0 the label
    // already shows the full reward.
    double tapAt;  // seconds after the popup started
    int taps;      // in that frame
  } cases[] = {
      {"after the count-up", 1.0, 1},
      {"while the count-up runs", 0.55, 1},
      {"before the count-up has begun", 0.1, 1},
      {"two taps in one frame", 1.0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ASSERT_TRUE(PlayRecord(kOneCar));
    Open(Popup::LevelCompleteCoinReward, CurrentChallengeType::Level, 60);
    auto popup = LevelPopup();
    ASSERT_TRUE(popup);
    RunSeconds(c.tapAt);
    // The 60 coins were paid when the popup started and are already in this balance. The double
    // reward adds 2 x 60 = 120, and the label ends on 60 + 120 = 180.
    const int coinsBefore = CommonGameData::Coin();
    if (c.tapAt >= 1.0) {
      EXPECT_EQ(popup->coinText->text, "+60");
    }
    std::vector<int> shown;
    // Samples the label at the end of each frame from the tap on. The plain "0" shown before a
    // count-up has no plus sign and is skipped; "+60" is stored as 60.
    const int hook = world().AddPhaseHook(engine::FramePhase::EndOfFrame, [&] {
      const std::string& text = popup->coinText->text;
      if (text.size() > 1 && text[0] == '+') shown.push_back(std::stoi(text.substr(1)));
    });
    // No frame runs between two taps, so the popup itself has to refuse the second one. The coins
    // are checked straight after, also without a frame: the grant does not wait for the label's
    // animation.
    for (int tap = 0; tap < c.taps; ++tap) popup->GiveDoubleReward();
    EXPECT_EQ(CommonGameData::Coin(), coinsBefore + 120);
    EXPECT_FALSE(popup->weatchAdButtonObj->activeSelf()) << "the button is gone";
    // Long enough for a first count-up that was running or still pending at the tap to have
    // finished, so one that still wrote to the label would show here.
    RunSeconds(kCelebrationEnd);
    // The hook refers to locals of this loop pass, so it must be removed before they go out of
    // scope.
    world().RemovePhaseHook(hook);
    EXPECT_EQ(popup->coinText->text, "+180") << "the total paid, not overwritten";
    EXPECT_EQ(CommonGameData::Coin(), coinsBefore + 120);
    // The two range checks below also pass on an empty list, so at least one sample is required
    // first.
    ASSERT_FALSE(shown.empty());
    // The lower bound matters for the early taps: even when the first count-up was half done or
    // not begun, the label must go on from 60 and show no smaller number.
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](int v) { return v >= 60 && v <= 180; }))
        << "counts from the reward to the total";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "upwards only";

    popup->GiveDoubleReward();  // a later tap
    EXPECT_EQ(CommonGameData::Coin(), coinsBefore + 120);
  }
}

TEST_F(VictoryPopupTest, TheDoubleRewardButtonGrantsOnItsTap) {
  ASSERT_TRUE(PlayRecord(kOneCar));
  Open(Popup::BossChallengeComplete, CurrentChallengeType::BossChallenge, 40);
  auto popup = BossPopup();
  ASSERT_TRUE(popup);
  RunSeconds(1);
  const int coinsBefore = CommonGameData::Coin();
  auto& button = ButtonOf(*popup, "DoubleReward");
  button.Press();
  // Pressed twice in one frame, yet paid once: 40 x 2 = 80 coins on top of the 40 already paid, so
  // the label ends on 120. The button object is hidden and not destroyed, so the reference can
  // still be read at the end.
  button.Press();
  RunSeconds(0.5);
  EXPECT_EQ(CommonGameData::Coin(), coinsBefore + 80);
  EXPECT_EQ(popup->coinText->text, "+120");
  EXPECT_FALSE(button.gameObject().activeSelf());
}

// --- Buttons -------------------------------------------------------------------------------------

TEST_F(VictoryPopupTest, HomeBeforeNextKeepsTheCoinsAndTheLevelAndTheNextSceneBuildsTheFollowingLevel) {
  // The two-car record is set as level number 1 before the win. Winning number 0 raises the level
  // to 1, so the scene built after Home must hold two cars.
  UseRecord(kTwoCars, 1);
  auto popup = WinLevel(0);
  ASSERT_TRUE(popup);
  const int coins = CommonGameData::Coin();
  ButtonOf(*popup, "Home").Press();
  RunSeconds(1.2);
  RunUntilOverlayOff();
  EXPECT_FALSE(PopupOpen(Popup::LevelCompleteCoinReward));
  EXPECT_EQ(GeneralDataManager::CurrentScreen, GeneralDataManager::Screen::Home);
  // The balance was read after the popup had paid, so equality means that leaving by Home neither
  // pays again nor takes the reward back.
  EXPECT_EQ(CommonGameData::Coin(), coins);
  EXPECT_EQ(CommonGameData::LevelNumber(), 1);
  ASSERT_TRUE(LevelGenerator::Instance());
  EXPECT_EQ(LevelGenerator::Instance()->_levelData.CarData.size(), 2u) << "the following level";
}

// The quiz then goes on to the boss offer or the next level (the quiz's own tests).
TEST_F(VictoryPopupTest, NextOpensTheQuizInPlaceOfThePopup) {
  auto popup = WinLevel(3);
  ASSERT_TRUE(popup);
  ButtonOf(*popup, "Next").Press();
  Step();
  EXPECT_TRUE(PopupOpen(Popup::QuizesPopUp));
  EXPECT_FALSE(PopupOpen(Popup::LevelCompleteCoinReward));
  EXPECT_FALSE(PopupOpen(Popup::BossChallengeStart));
  // Exactly one entry shows that the quiz replaced the victory popup and was not stacked on top of
  // it.
  EXPECT_EQ(GeneralDataManager::Instance->currentOpenedPopupList.size(), 1u);
}

TEST_F(VictoryPopupTest, ThemeOpensTheShopAboveThePopup) {
  auto popup = WinLevel(0);
  ASSERT_TRUE(popup);
  ButtonOf(*popup, "Theme").Press();
  Step();
  EXPECT_TRUE(PopupOpen(Popup::ThemeSelection));
  // Unlike Next, this button leaves the victory popup in the list, and the lookup below confirms
  // that its controller is still in the world as well.
  EXPECT_TRUE(PopupOpen(Popup::LevelCompleteCoinReward));
  EXPECT_TRUE(LevelPopup()) << "the victory popup stays";
}

}  // namespace
