// The quiz after a won level: opened as the victory popup's Next opens it, answered by
// pressing its boxes ("Box0".."Box2") and its Next button ("Next").
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/level_generator.h"
#include "game/scenes/building_pictures.h"
#include "game/screens/quiz_screen.h"
#include "game/state/common_game_data.h"
#include "game/text/localization_manager.h"
#include "end_of_run_fixture.h"
#include "game/screens/level_complete_reward_coin_controller.h"
#include "play_fixture.h"

namespace {

using GameLanguage = GeneralDataManager::GameLanguage;
using Popup = GeneralDataManager::Popup;
using Screen = GeneralDataManager::Screen;

// Starts with level 1 in play and swaps the gameplay screen for a quiz. A test may open several
// quizzes in a row in the same game, so settings made in one round last into the next unless the
// round sets them again.
class QuizPopupTest : public play_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    ASSERT_TRUE(PlayLevel(1));
  }
  // Puts the language back while the game still stands, so a test that stops halfway through its
  // languages does not end in French or Hebrew.
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    PlayTest::TearDown();
  }

  // What a won level leaves: the level number raised, the gameplay screen gone and the quiz
  // in place of the victory popup. `before` runs on the quiz before it starts.
  template <class Before>
  engine::Ref<QuizScreen> OpenQuiz(int buildingIndex, Before before) {
    // Opening a kind that is already open does nothing, so a quiz left from an earlier round has
    // to be closed first.
    auto* gm = GameManager::Instance.Get();
    gm->HideAllPopUp();
    // Must be set before the quiz starts, because the quiz takes its right answer from it.
    gm->BuildingIndex = buildingIndex;
    gm->Hide_Screen();
    gm->Show_Popup(Popup::QuizesPopUp, true);
    auto quiz = world().FindObjectOfType<QuizScreen>();
    EXPECT_TRUE(quiz);
    if (!quiz) return {};
    // Runs after the quiz object exists but before the frame that starts it, so changes to its
    // pictures, boxes or random draws still count when the boxes are filled.
    before(*quiz);
    Step();  // the quiz starts
    // Drops sounds made while opening, so Plays counts only what the taps cause.
    ForgetSounds();
    return quiz;
  }
  engine::Ref<QuizScreen> OpenQuiz(int buildingIndex) {
    return OpenQuiz(buildingIndex, [](QuizScreen&) {});
  }

  // Searches the whole list, not just its top entry, so a popup covered by another one also counts
  // as open.
  static bool IsOpen(Popup kind) {
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    return std::find(list.begin(), list.end(), kind) != list.end();
  }
  // The building number a box shows (-1: none of them).
  static int Shown(const QuizScreen& quiz, int box) {
    // Looks the sprite up by value in the quiz's own list, so the number is a position in that
    // list even after a test has shortened it.
    const auto& sprites = quiz.buildingSprites;
    const auto found = std::find(sprites.begin(), sprites.end(), quiz.boxes[box].icon->sprite);
    return found == sprites.end() ? -1 : static_cast<int>(found - sprites.begin());
  }
  // A missing mark counts as off, and only the mark's own switch is read, not that of its parents.
  static bool On(const engine::Ref<engine::GameObject>& mark) { return mark && mark->activeSelf(); }
  // The frame after the press is needed for sounds too: the fixture notes new ones once a frame,
  // so without it Plays would miss the click.
  void Tap(QuizScreen& quiz, int box) {
    quiz.boxes[box].button->Press();
    Step();
  }
  void TapNext(QuizScreen& quiz) {
    quiz.nextButton->Press();
    Step();
  }
};

// BuildingIndex is a position in both lists. If their order differed, the quiz would take another
// building than the one the victory popup showed as the right answer.
TEST_F(QuizPopupTest, TheTemplateHoldsEveryBuildingOfTheVictoryPopupsInTheirOrder) {
  auto quiz = OpenQuiz(0);
  ASSERT_TRUE(quiz);
  ASSERT_EQ(quiz->buildingSprites.size(), kBuildingPictures.size());
  for (std::size_t i = 0; i < kBuildingPictures.size(); ++i) {
    EXPECT_EQ(quiz->buildingSprites[i].name, kBuildingPictures[i]);
    EXPECT_GT(quiz->buildingSprites[i].size.x, 0) << "the picture exists";
  }
  ASSERT_EQ(quiz->boxes.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(quiz->boxes[i].button->gameObject().name(), "Box" + std::to_string(i)) << "scripts tap it by name";
  EXPECT_EQ(quiz->nextButton->gameObject().name(), "Next");
}

// Scripted draws: the others are shuffled first, then the three choices; a draw of k at place
// i swaps with place i + k.
TEST_F(QuizPopupTest, WithExactlyThreeBuildingsTheBoxesShowAllThreeInTheShuffledOrder) {
  // The choices start as the right building followed by the others. Take right 0 with draws 1, 0,
  // 2, 1, 0: the others {1, 2} become {2, 1}, so the choices are {0, 2, 1}. Draw 2 at place 0
  // swaps the ends to {1, 2, 0}, draw 1 at place 1 gives {1, 0, 2}, and the last 0 changes
  // nothing.
  const struct {
    int right;
    std::vector<std::uint32_t> draws;  // two for the others, three for the choices
    std::vector<int> shown;            // by box
  } cases[] = {
      {0, {0, 0, 0, 0, 0}, {0, 1, 2}},
      {1, {0, 0, 0, 0, 0}, {1, 0, 2}},
      {2, {1, 0, 0, 0, 0}, {2, 1, 0}},
      {0, {1, 0, 2, 1, 0}, {1, 0, 2}},
      {2, {0, 0, 1, 1, 0}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("right " + std::to_string(c.right) + ", first draw " + std::to_string(c.draws[0]));
    auto quiz = OpenQuiz(c.right, [&](QuizScreen& q) {
      // Three pictures leave just two others beside the right one, so five draws settle the whole
      // order.
      q.buildingSprites.resize(3);
      // Scripted only now, so that draws made while the popup was being opened cannot use up the
      // list.
      ScriptRandom(c.draws);
    });
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->correctBuildingIndex, c.right);
    std::vector<int> shown;
    for (int box = 0; box < 3; ++box) shown.push_back(Shown(*quiz, box));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), (std::set<int>{0, 1, 2}));
    ASSERT_GE(quiz->CorrectBoxIndex(), 0);
    EXPECT_EQ(Shown(*quiz, quiz->CorrectBoxIndex()), c.right);
    for (int box = 0; box < 3; ++box) {
      EXPECT_FALSE(On(quiz->boxes[box].rightIcon));
      EXPECT_FALSE(On(quiz->boxes[box].wrongIcon));
      EXPECT_EQ(quiz->boxes[box].icon->rectTransform().size(), quiz->boxes[box].icon->sprite.size) << "native size";
    }
    // Takes the script out before the next round opens its quiz, so neither leftover draws nor the
    // fallback reach it.
    engine::Random::SetSource(nullptr);
  }
}

TEST_F(QuizPopupTest, TheRightBuildingIsInTheCorrectBoxAndTheOthersAreTwoDifferentBuildings) {
  std::set<int> rightBoxes, distractors;
  // The draws are not scripted here, so the two checks after the loop rest on many rounds. With an
  // even shuffle, the chance that a given box never holds the right building in 60 rounds is
  // (2/3)^60, about 3 in 100 billion. The remainder makes each building the right one in turn.
  for (int round = 0; round < 60; ++round) {
    const int right = round % static_cast<int>(kBuildingPictures.size());
    SCOPED_TRACE("round " + std::to_string(round));
    auto quiz = OpenQuiz(right);
    ASSERT_TRUE(quiz);
    const int correct = quiz->CorrectBoxIndex();
    ASSERT_GE(correct, 0);
    rightBoxes.insert(correct);
    EXPECT_EQ(Shown(*quiz, correct), right);
    std::set<int> shown;
    for (int box = 0; box < 3; ++box) {
      const int building = Shown(*quiz, box);
      // Stops on -1, which would otherwise go into the sets as if it were one more building.
      ASSERT_GE(building, 0);
      shown.insert(building);
      if (box != correct) {
        EXPECT_NE(building, right);
        distractors.insert(building);
      }
    }
    EXPECT_EQ(shown.size(), 3u) << "three different buildings";
  }
  EXPECT_EQ(rightBoxes.size(), 3u) << "the right building moves between the boxes";
  EXPECT_EQ(distractors.size(), kBuildingPictures.size()) << "every building is offered as a distractor";
}

TEST_F(QuizPopupTest, AWrongTapMayBeRetriedAndTheRightTapEnablesNext) {
  auto quiz = OpenQuiz(3);
  ASSERT_TRUE(quiz);
  const int right = quiz->CorrectBoxIndex();
  // Stepping on modulo 3 names the two remaining boxes whatever the shuffle gave: with right = 2,
  // wrong is 0 and other is 1.
  const int wrong = (right + 1) % 3, other = (right + 2) % 3;
  EXPECT_FALSE(quiz->nextButton->interactable);
  EXPECT_TRUE(quiz->resultText->text.empty());
  TapNext(*quiz);
  EXPECT_TRUE(IsOpen(Popup::QuizesPopUp)) << "Next does nothing before the right answer";
  EXPECT_FALSE(OverlayOn());

  Tap(*quiz, wrong);
  EXPECT_TRUE(On(quiz->boxes[wrong].wrongIcon));
  EXPECT_FALSE(On(quiz->boxes[wrong].rightIcon));
  EXPECT_EQ(quiz->resultText->text, LocalizationManager::Translate("WRONG_SYMBOL_MESSAGE"));
  EXPECT_FALSE(quiz->resultText->rightToLeft);
  EXPECT_FALSE(quiz->nextButton->interactable);
  // Nothing has reset the sounds since the quiz opened, so a count of 1 also shows that the
  // earlier press on the disabled Next was silent.
  EXPECT_EQ(Plays("Click"), 1);

  Tap(*quiz, right);
  EXPECT_TRUE(On(quiz->boxes[right].rightIcon));
  EXPECT_FALSE(On(quiz->boxes[right].wrongIcon));
  EXPECT_TRUE(On(quiz->boxes[wrong].wrongIcon)) << "the earlier wrong mark stays";
  EXPECT_EQ(quiz->resultText->text, LocalizationManager::Translate("CORRECT_SYMBOL_MESSAGE"));
  EXPECT_TRUE(quiz->nextButton->interactable);
  EXPECT_EQ(Plays("Click"), 2);

  Tap(*quiz, other);  // answered: ignored, without sound
  EXPECT_FALSE(On(quiz->boxes[other].wrongIcon));
  EXPECT_FALSE(On(quiz->boxes[other].rightIcon));
  EXPECT_EQ(quiz->resultText->text, LocalizationManager::Translate("CORRECT_SYMBOL_MESSAGE"));
  EXPECT_EQ(Plays("Click"), 2);
}

TEST_F(QuizPopupTest, NextOffersTheBossChallengeAfterEveryFourthLevelElseBuildsTheNextLevel) {
  // Level numbers start at 0, so the raised number equals the count of levels won: 4 and 8 are
  // multiples of four and bring the offer, 5 is not.
  const struct {
    int levelNumber;  // as the victory left it: the level just won plus one
    bool offer;
  } cases[] = {{4, true}, {5, false}, {8, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelNumber);
    GameManager::Instance->challengeType = CurrentChallengeType::Level;
    CommonGameData::SetLevelNumber(c.levelNumber);
    auto quiz = OpenQuiz(1);
    ASSERT_TRUE(quiz);
    Tap(*quiz, quiz->CorrectBoxIndex());
    // Forgets the click of the box, so the single click counted below belongs to Next.
    ForgetSounds();
    TapNext(*quiz);
    EXPECT_EQ(Plays("Click"), 1);
    EXPECT_EQ(IsOpen(Popup::BossChallengeStart), c.offer);
    EXPECT_EQ(IsOpen(Popup::QuizesPopUp), !c.offer) << "the offer replaces the quiz; a reload closes it later";
    // The offer does not reload the scene, so there is nothing to wait for; the next round's
    // OpenQuiz closes it.
    if (c.offer) continue;
    EXPECT_TRUE(OverlayOn()) << "the play scene reloads";
    // A built level alone could still be the old one, so the overlay must be gone as well. The
    // wait fails after 10 s of game time.
    ASSERT_TRUE(RunUntil([&] {
      auto builder = LevelGenerator::Instance();
      return builder && builder->IsBuilt() && !OverlayOn();
    }));
    // The victory has already raised the number, so Next must not raise it a second time.
    EXPECT_EQ(CommonGameData::LevelNumber(), c.levelNumber);
    EXPECT_FALSE(IsOpen(Popup::QuizesPopUp));
    EXPECT_FALSE(world().FindObjectOfType<QuizScreen>());
    EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::GamePlay) << "the next level is in play";
  }
}

TEST_F(QuizPopupTest, TheBackKeyLeavesForTheHomeScreenBeforeOrAfterTheAnswer) {
  // The second round begins on the home screen where the first one ended, so the quiz is also
  // opened there without a gameplay screen.
  for (bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "answered" : "not answered");
    CommonGameData::SetLevelNumber(6);
    auto quiz = OpenQuiz(2);
    ASSERT_TRUE(quiz);
    if (answered) Tap(*quiz, quiz->CorrectBoxIndex());
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    Step();
    // Released without a frame of its own; the frames of the wait below pick it up, so the second
    // round gets a fresh press.
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    EXPECT_TRUE(OverlayOn()) << "the play scene reloads behind the overlay";
    ASSERT_TRUE(RunUntil([&] { return !OverlayOn(); }));
    EXPECT_TRUE(GeneralDataManager::Instance->currentOpenedPopupList.empty());
    EXPECT_FALSE(world().FindObjectOfType<QuizScreen>());
    EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::Home);
    EXPECT_TRUE(GameManager::Instance->homeScreen->activeInHierarchy()) << "the player can play on";
    EXPECT_EQ(CommonGameData::LevelNumber(), 6) << "the won level stays won";
  }
}

TEST_F(QuizPopupTest, TheQuestionHeaderNextAndResultFollowTheLanguage) {
  const struct {
    GameLanguage language;
    const char* header;
    bool hebrew;
  } cases[] = {
      {GameLanguage::English, "QuizHeader_English", false},
      {GameLanguage::French, "QuizHeader_French", false},
      {GameLanguage::Hebrew, "QuizHeader_Hebrew", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    GeneralDataManager::SetSelectedLanguage(c.language);
    // Switches the header to right-to-left before the quiz starts. For English and French, a false
    // value afterwards can then only come from the quiz switching it off.
    auto quiz = OpenQuiz(0, [](QuizScreen& q) { q.HederText->rightToLeft = true; });
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->HeaderQuize->sprite.name, c.header);
    EXPECT_EQ(quiz->HeaderQuize->rectTransform().size(), quiz->HeaderQuize->sprite.size) << "native size";
    // The expected text is read from the translations at run time, so a changed wording does not
    // break the test.
    const std::string question = LocalizationManager::Translate("WHICH_SYNAPGOGUE_QUESTION");
    EXPECT_EQ(quiz->HederText->text, c.hebrew ? "?" + question : question + "?");
    EXPECT_EQ(quiz->HederText->rightToLeft, c.hebrew) << "Hebrew keeps the template's setting; others are switched off";
    EXPECT_EQ(quiz->nextButton->GetComponentInChildren<engine::Text>()->text, LocalizationManager::Translate("NEXT"));
    // The wrong and the right answer each write their own message, so the text direction is
    // checked after both. The box after the correct one, modulo 3, is a wrong one.
    Tap(*quiz, (quiz->CorrectBoxIndex() + 1) % 3);
    EXPECT_EQ(quiz->resultText->rightToLeft, c.hebrew);
    Tap(*quiz, quiz->CorrectBoxIndex());
    EXPECT_EQ(quiz->resultText->rightToLeft, c.hebrew);
  }
}

TEST_F(QuizPopupTest, TemplateDataTheQuizCannotUseLeavesTheBoxesEmptyAndLetsThePlayerGoOn) {
  // A quiz needs three boxes, a right building within the list and two others beside it. Two
  // pictures are too few, and with six pictures the valid numbers are 0 to 5, so 6 and -1 both
  // fall outside.
  const struct {
    const char* name;
    int building;
    std::size_t pictures;
    bool extraBox;
  } cases[] = {
      {"two pictures", 0, 2, false},
      {"building past the list", 6, 6, false},
      {"negative building", -1, 6, false},
      {"four boxes", 1, 6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the message of an earlier round would satisfy the log check of a later one.
    engine::Log::Clear();
    // 5 is not a multiple of four, so Next reloads the level and does not open the boss challenge
    // offer.
    CommonGameData::SetLevelNumber(5);
    auto quiz = OpenQuiz(c.building, [&](QuizScreen& q) {
      q.buildingSprites.resize(c.pictures);
      // The fourth box is a copy of the first and shares its button and icon, so only the number
      // of boxes is wrong.
      if (c.extraBox) q.boxes.push_back(q.boxes[0]);
    });
    ASSERT_TRUE(quiz);
    EXPECT_TRUE(engine::Log::ContainsSubstring("[QuizScreen] No quiz to show"));
    for (const auto& box : quiz->boxes) {
      EXPECT_FALSE(box.icon->enabled()) << "no picture shown";
      EXPECT_EQ(box.button->onClick.listenerCount(), 0);
    }
    // The boxes have no listeners here, so no answer could ever enable Next; it has to be enabled
    // from the start or the player would be stuck.
    EXPECT_TRUE(quiz->nextButton->interactable);
    TapNext(*quiz);
    EXPECT_TRUE(OverlayOn()) << "on to the next level";
    ASSERT_TRUE(RunUntil([&] { return !OverlayOn(); }));
    EXPECT_FALSE(IsOpen(Popup::QuizesPopUp));
  }
}

// The whole way from a won level: the victory popup picks and shows a building, its Next
// puts the quiz in its place, and the quiz asks about that same picture.
class QuizAfterVictoryTest : public end_of_run_test::EndOfRunTest {};

TEST_F(QuizAfterVictoryTest, TheQuizAsksAboutTheBuildingTheVictoryPopupShowed) {
  // Kept so the wait at the end can be given the builder of the won level.
  const auto before = PlayRecord(end_of_run_test::kBoard, 2);
  ASSERT_TRUE(before);
  ASSERT_TRUE(WinBoard());
  RunSeconds(1);  // the victory popup has started and picked its building
  auto victory = world().FindObjectOfType<LevelCompleteRewardCoinController>();
  ASSERT_TRUE(victory);
  // Taken by value while the victory popup still exists, because the quiz replaces that popup
  // below.
  const auto shownByVictory = victory->building->gameObject().GetComponent<engine::Image>()->sprite;
  // Two empty sprites could compare equal, so an empty one would make the final picture check
  // meaningless.
  ASSERT_FALSE(shownByVictory.empty());
  Game().Show_Popup(Popup::QuizesPopUp, true);  // what the victory popup's Next does
  Step();
  EXPECT_FALSE(PopupOpen(Popup::LevelCompleteCoinReward));
  auto quiz = world().FindObjectOfType<QuizScreen>();
  ASSERT_TRUE(quiz);
  EXPECT_EQ(quiz->correctBuildingIndex, Game().BuildingIndex);
  ASSERT_GE(quiz->CorrectBoxIndex(), 0);
  EXPECT_EQ(quiz->boxes[quiz->CorrectBoxIndex()].icon->sprite, shownByVictory);

  // Pressed by object name, so this also depends on the names "Box0" to "Box2" and "Next".
  ASSERT_TRUE(PressOnPopup("Box" + std::to_string(quiz->CorrectBoxIndex())));
  Step();
  ASSERT_TRUE(PressOnPopup("Next"));
  ASSERT_TRUE(RunUntilReloaded(before));
  // Winning level 2 raised the number to 3, which is not a multiple of four, so Next leads
  // straight into the next level.
  EXPECT_EQ(CommonGameData::LevelNumber(), 3) << "the next level is in play";
  EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::GamePlay);
}

}  // namespace
