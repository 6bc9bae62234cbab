/*
 * Runs game over, the Next button, boss offers and temporary gravity in a launched game whose
 * clock the tests move by hand. A typical test puts GameManager into a play state, starts a
 * routine or calls the button handler, then uses RunSeconds to let waits pass before looking at
 * popups, cars or physics. GameManager, the popup list and the stored numbers are reached through
 * static members, so the fixture launches the game before it touches them.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/common_game_data.h"
#include "startup_fixture.h"

using state_test::StartupTest;
using Popup = GeneralDataManager::Popup;
using Screen = GeneralDataManager::Screen;
using CarState = VehicleController::CarState;

namespace {
class LevelInPlayTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    LaunchAndSettle();
    gm = GameManager::Instance.Get();
    gm->Show_Screen(Screen::GamePlay, true);
    // GameOver does nothing while this is false, so play has to be marked as running first.
    gm->isGameStart = true;
  }
  // The car is entered in the generator's vehicle list as well as created in the world, as a car
  // belonging to the level in play.
  engine::Ref<VehicleController> AddCar(const char* name, CarState state) {
    auto car = world().CreateGameObject(name)->AddComponent<VehicleController>();
    car->_currentCarState = state;
    LevelGenerator::Instance()->vehicleControllers.push_back(car);
    return car;
  }
  std::vector<Popup>& List() { return GeneralDataManager::Instance->currentOpenedPopupList; }
  bool IsOpen(Popup kind) { return std::find(List().begin(), List().end(), kind) != List().end(); }
  GameManager* gm = nullptr;
};
}  // namespace

TEST_F(LevelInPlayTest, GameOverRemovesCarsOnTheRoadAndKeepsCarsInTheLot) {
  auto parked = AddCar("parked", CarState::OnField);
  auto waiting = AddCar("waiting", CarState::OnPath);
  auto leaving = AddCar("leaving", CarState::Exit);
  // The routine runs up to its wait inside StartRoutine, which is why the flag and the reason are
  // already set before time moves.
  gm->StartRoutine(gm->GameOver(2.0f, GameOverReason::HitPerson));
  EXPECT_FALSE(gm->isGameStart);
  EXPECT_EQ(gm->gameOverReason, GameOverReason::HitPerson);
  world().RunSeconds(1.0);
  EXPECT_TRUE(waiting && leaving) << "nothing happens during the wait";
  EXPECT_FALSE(IsOpen(Popup::GameOver));
  // 1.0 + 1.1 = 2.1 seconds, just past the 2 second wait. References to removed cars then test
  // false.
  world().RunSeconds(1.1);
  EXPECT_TRUE(parked);
  EXPECT_EQ(parked->_currentCarState, CarState::OnField);
  EXPECT_FALSE(waiting);
  EXPECT_FALSE(leaving);
  EXPECT_TRUE(IsOpen(Popup::GameOver));
  EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::Empty);
}

TEST_F(LevelInPlayTest, TheFirstGameOverWinsAndKeepsItsReason) {
  gm->StartRoutine(gm->GameOver(2.0f, GameOverReason::HitPerson));
  // With its 0.1 second wait this call would finish first if it were accepted, but the earlier
  // call has already ended play.
  gm->StartRoutine(gm->GameOver(0.1f, GameOverReason::OutOfMoves));
  world().RunSeconds(2.2);
  EXPECT_EQ(gm->gameOverReason, GameOverReason::HitPerson);
  EXPECT_EQ(std::count(List().begin(), List().end(), Popup::GameOver), 1);
}

TEST_F(LevelInPlayTest, GameOverAfterAWinDoesNothing) {
  gm->isGameStart = false;
  gm->StartRoutine(gm->GameOver(0.1f, GameOverReason::OutOfTime));
  world().RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(Popup::GameOver));
}

// The wait is still pending when the scene reloads, so the routine has to notice afterwards that
// its play is gone; otherwise the popup would open over the new one.
TEST_F(LevelInPlayTest, GameOverIsDroppedWhenItsPlayIsReplacedDuringTheWait) {
  AddCar("waiting", CarState::OnPath);
  gm->StartRoutine(gm->GameOver(2.0f, GameOverReason::HitPerson));
  SceneController::Instance->LoadScene(Scene::DefaultTheme, nullptr, nullptr);  // a reload
  world().RunSeconds(2.5);
  EXPECT_FALSE(IsOpen(Popup::GameOver));
  EXPECT_TRUE(engine::Log::Contains("[GameManager] Game over dropped: the play it ended was replaced"));
}

TEST_F(LevelInPlayTest, GameOverReleasesTheSelectedCar) {
  auto input = world().CreateGameObject("Input")->AddComponent<TouchDetectController>();
  input->_clickedObject = world().CreateGameObject("car");
  // The selection is dropped before the wait, so no time needs to pass before the check.
  gm->StartRoutine(gm->GameOver(0.1f, GameOverReason::OutOfMoves));
  EXPECT_FALSE(input->_clickedObject);
}

TEST_F(LevelInPlayTest, NextAfterEveryFourthLevelOffersABossChallenge) {
  // Multiples of four bring an offer, except 0, which also divides evenly.
  const std::pair<int, bool> cases[] = {{4, true}, {8, true}, {12, true}, {5, false}, {1, false}, {0, false}};
  for (const auto& [completed, offer] : cases) {
    SCOPED_TRACE(completed);
    gm->HideAllPopUp();
    gm->challengeType = CurrentChallengeType::Level;
    CommonGameData::SetLevelNumber(completed);
    gm->Show_Popup(Popup::QuizesPopUp, false);
    gm->LevelCompleteNextButtonClick();
    EXPECT_EQ(IsOpen(Popup::BossChallengeStart), offer);
    EXPECT_EQ(IsOpen(Popup::QuizesPopUp), !offer) << "the offer closes the quiz; a reload closes it later";
    EXPECT_EQ(OverlayOn(), !offer) << "no offer: the play scene reloads";
    // Gives a reload time to finish before the next case sets up its state.
    world().RunSeconds(1.2);
  }
}

TEST_F(LevelInPlayTest, NextAfterABossChallengeReturnsToTheStoredKindAndNeverOffersAnother) {
  // 8 is a multiple of four, so it would bring an offer if the level rule were applied to boss
  // numbers.
  for (int boss : {3, 8}) {
    SCOPED_TRACE(boss);
    gm->HideAllPopUp();
    gm->challengeType = CurrentChallengeType::BossChallenge;
    gm->lastSelectedTypeOnBossChallengeStart = CurrentChallengeType::Level;
    CommonGameData::SetBossChallengeNumber(boss);
    gm->LevelCompleteNextButtonClick();
    EXPECT_FALSE(IsOpen(Popup::BossChallengeStart));
    EXPECT_EQ(gm->challengeType, CurrentChallengeType::Level);
    world().RunSeconds(1.2);
    EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::GamePlay) << "reloaded into play";
  }
}

TEST_F(LevelInPlayTest, CurrentNumberFollowsTheChallengeType) {
  CommonGameData::SetLevelNumber(17);
  CommonGameData::SetBossChallengeNumber(5);
  gm->challengeType = CurrentChallengeType::Level;
  EXPECT_EQ(gm->GetCurrentChallengeTypeCurrentNumber(), 17);
  gm->challengeType = CurrentChallengeType::BossChallenge;
  EXPECT_EQ(gm->GetCurrentChallengeTypeCurrentNumber(), 5);
  // An unknown kind throws instead of returning the number of one of the two kinds.
  gm->challengeType = static_cast<CurrentChallengeType>(9);
  EXPECT_THROW(gm->GetCurrentChallengeTypeCurrentNumber(), std::out_of_range);
}

TEST_F(LevelInPlayTest, BossChallengeDataIsStored) {
  gm->Set_BossChallenge_Data(14, true, 233);
  EXPECT_EQ(gm->currentBossChallengeNumber, 14);
  EXPECT_TRUE(gm->isGiantBossChallenge);
  EXPECT_EQ(gm->levelOrChallengeCompleteReward, 233);
}

TEST_F(LevelInPlayTest, TemporaryGravityLastsThreeSecondsAndOverlapsEndTogether) {
  // Strong gravity is 20 times the normal -9.81 and applies before time moves.
  gm->StartRoutine(gm->Set_Temporary_Gravity());
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -196.2f);
  world().RunSeconds(2.95);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -196.2f) << "still strong just before 3 s";
  world().RunSeconds(0.1);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f) << "normal just after 3 s";
  EXPECT_FLOAT_EQ(engine::Physics::gravity().x, 0);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().z, 0);

  // The second call starts at 2 s and by itself would last until 5 s. At 3.1 s gravity is already
  // normal, because the reset due at 3 s is not put off.
  gm->StartRoutine(gm->Set_Temporary_Gravity());
  world().RunSeconds(2.0);
  gm->StartRoutine(gm->Set_Temporary_Gravity());
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -196.2f);
  world().RunSeconds(1.1);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -9.81f) << "the first reset ends both";
}
