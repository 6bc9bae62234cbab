#pragma once
// The whole game in process, played only through the input script: the real scenes and
// templates, headless on the simulated clock, each gesture a script parsed with the game's
// swipe-target check and played by the engine's script player with the game's targets, fed
// before each frame as the executable's --input does.
//
//   class MyTest : public e2e::ScriptedPlayTest {};
//   TEST_F(MyTest, ...) {
//     ASSERT_TRUE(StartAtHome(3));
//     ASSERT_TRUE(TapPlay());
//     ASSERT_TRUE(RunUntilQuiet());
//     Play("0 swipe car 2 Left");
//   }
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/playback/input_script.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/swipe_targets.h"
#include "game/play_fixture.h"
#include "game/scenes/script_targets.h"

namespace e2e {

class ScriptedPlayTest : public play_test::PlayTest {
 protected:
  using Popup = GeneralDataManager::Popup;

  // Starts the game on this level number and runs until its home screen shows the built level
  // with the Play button up; false (and a failure added) when that takes more than 15 s.
  bool StartAtHome(int levelNumber) {
    CommonGameData::SetLevelNumber(levelNumber);
    Launch();
    if (RunUntil(
            [this] {
              return LevelReady() && GeneralDataManager::CurrentScreen == GeneralDataManager::Screen::Home &&
                     world().Find("Play") && world().Find("Play")->activeInHierarchy();
            },
            15))
      return true;
    const auto builder = LevelGenerator::Instance();
    ADD_FAILURE() << "level " << levelNumber << " did not reach the home screen within 15 s: "
                  << (!builder              ? "no level builder"
                      : !builder->IsBuilt() ? "not built"
                      : OverlayOn()         ? "overlay on"
                                            : "no Play button");
    return false;
  }
  // Taps Play on the home screen and runs until play is on; whether it is.
  bool TapPlay() {
    Play("0 tap Play");
    return RunUntil([this] { return InPlay(); }, 1);
  }
  // The level is built, the overlay gone and play on.
  bool InPlay() const { return LevelReady() && GameManager::Instance->isGameStart && GamePlayController::Exists(); }

  // Plays an input script whose times count from now, one step fed before each frame, until
  // every step is fed (at most `seconds` of game time). Malformed lines and targets not found
  // when due are failures.
  void Play(const std::string& script, double seconds = 10) {
    auto parse = engine::ParseInputScript(script, CheckSwipeTarget);
    ASSERT_TRUE(parse.ok()) << parse.errors.front();
    engine::InputScriptPlayer player(std::move(parse.events), GameScriptTargets(world()));
    const double start = world().time();
    while (!player.done()) {
      ASSERT_LT(world().time(), start + seconds) << "the script did not end: " << script;
      player.Feed(world().time() - start);
      world().Frame();
    }
    EXPECT_EQ(player.failures(), 0) << script;
  }

  // No car slides in the lot (a bump's shake included) and none waits at the road's gate.
  static bool LotQuiet() {
    for (const auto& car : Cars()) {
      if (car->Is_Moving_In_Field()) return false;
      if (car->Get_Current_CarState() == CarState::OnPath && !car->CanMove()) return false;
    }
    return true;
  }
  bool RunUntilQuiet(double seconds = 10) { return RunUntil(LotQuiet, seconds); }

  static bool PopupOpen(Popup popup) {
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    return std::find(list.begin(), list.end(), popup) != list.end();
  }
  // Log lines holding `part`.
  static std::vector<std::string> LinesWith(const std::string& part) {
    std::vector<std::string> lines;
    for (const auto& entry : engine::Log::Entries())
      if (entry.text.find(part) != std::string::npos) lines.push_back(entry.text);
    return lines;
  }
  static int Moves() { return GameManager::Instance->movesUsed; }

 private:
  bool LevelReady() const {
    const auto builder = LevelGenerator::Instance();
    return builder && builder->IsBuilt() && !OverlayOn() && GameManager::Instance;
  }
};

}  // namespace e2e
