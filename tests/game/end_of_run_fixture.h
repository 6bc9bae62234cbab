#pragma once
// A level in play that ends: tiny boards for levels and boss challenges, wins and losses, the
// end-of-run popups found and their buttons pressed by name, and reloads waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/content/resource_folder.h"
#include "engine/content/text_asset.h"
#include "engine/ui/button.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/level/level_selection.h"
#include "game/state/general_data_manager.h"
#include "play_fixture.h"

namespace end_of_run_test {

using Popup = GeneralDataManager::Popup;
using Screen = GeneralDataManager::Screen;
using GameLanguage = GeneralDataManager::GameLanguage;

// A horizontal car 0 (30 long) at (15, 15) and a vertical car 1 at (-15, -20), each with a free
// way to the road in both directions along its axis. Three moves, eight seconds.
inline const char* const kBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-15,"z":-20},"Scale":{"x":2,"z":3}}],"CarId":[0,1],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";

// Car 1 stands upright in car 0's way to the left: car 0 swiped Left bumps into it and stays.
// Car 0 has a free way Right, car 1 Up and Down.
inline const char* const kBumpBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-15,"z":15},"Scale":{"x":2,"z":3}}],"CarId":[0,1],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";

inline constexpr int kLimited = 51;  // label 52: the first level whose moves count

class EndOfRunTest : public play_test::PlayTest {
 protected:
  void TearDown() override {
    GeneralDataManager::SetSelectedLanguage(GameLanguage::English);
    PlayTest::TearDown();
  }

  static GameManager& Game() { return *GameManager::Instance; }

  // From now on boss number bossNumber builds the record given as level-record text.
  void UseBossRecord(const std::string& recordText, int bossNumber) {
    const RecordChoice choice = ChooseBossChallengeRecord(bossNumber, 530);
    engine::ResourceFolder::Of(world()).Register(
        RecordPath(CurrentChallengeType::BossChallenge, choice.index),
        std::make_shared<engine::TextAsset>("BossChallenge" + std::to_string(choice.index), recordText));
  }

  static bool PopupOpen(Popup kind) {
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    return std::find(list.begin(), list.end(), kind) != list.end();
  }
  static ::testing::AssertionResult NoPopup() {
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    if (list.empty() && !GeneralDataManager::ActivePopUpObj) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "open popup kinds:";
    for (const Popup kind : list) failure << " " << static_cast<int>(kind);
    if (GeneralDataManager::ActivePopUpObj) failure << "; on top: " << GeneralDataManager::ActivePopUpObj->name();
    return failure;
  }

  // Presses the active button of that name under the object, as a click would; whether there
  // was one.
  static bool Press(const engine::Ref<engine::GameObject>& under, const std::string& name) {
    if (!under) return false;
    for (const auto& button : under->GetComponentsInChildren<engine::Button>())
      if (button->gameObject().name() == name && button->gameObject().activeInHierarchy()) {
        button->Press();
        return true;
      }
    return false;
  }
  // The same on the open popup on top.
  static bool PressOnPopup(const std::string& name) { return Press(GeneralDataManager::ActivePopUpObj, name); }

  // A swipe as the swipe input hands it to the move rules.
  static void Move(int index, SwipeDirection swipe) {
    auto car = Car(index);
    ASSERT_TRUE(car) << "car " << index;
    TouchDetectController::Inst->currentSwipeDirection = swipe;
    GamePlayManager::Instance()->MoveVehicle(*car, swipe);
  }
  // kBoard cleared: both cars driven out, until the victory popup of the play is open.
  bool WinBoard() {
    Move(0, SwipeDirection::Left);
    RunSeconds(1.5);
    Move(1, SwipeDirection::Down);
    return RunUntil([] { return PopupOpen(Popup::LevelCompleteCoinReward) || PopupOpen(Popup::BossChallengeComplete); },
                    40);
  }

  // Runs until a new play scene has been built after a reload, its overlay is gone and play
  // has started (the new screen's dialogue closed).
  bool RunUntilReloaded(const engine::Ref<LevelGenerator>& before) {
    return RunUntil(
        [&] {
          auto builder = LevelGenerator::Instance();
          return builder && !(builder == before) && builder->IsBuilt() && !OverlayOn() && Game().isGameStart;
        },
        15);
  }
  // Runs until the home screen is back after a load.
  bool RunUntilHome() {
    return RunUntil([this] { return GeneralDataManager::CurrentScreen == Screen::Home && !OverlayOn(); }, 15);
  }

  static int ScreenCount() {
    return static_cast<int>(engine::World::Current().FindObjectsOfType<GamePlayController>().size());
  }
  // The gameplay screen's active layout is the boss one.
  static bool BossLayoutShown() {
    auto screen = GamePlayController::Instance();
    return screen && screen->parts().screenBossChallenge && screen->parts().screenBossChallenge->activeInHierarchy();
  }
};

}  // namespace end_of_run_test
