#pragma once
// A whole game started headless on the simulated clock, with a fresh memory store.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "game/scenes/game_scenes.h"
#include "game/flow/game_manager.h"
#include "game/state/general_data_manager.h"
#include "game/flow/scene_controller.h"
#include "state_test_fixture.h"

namespace state_test {

class StartupTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    engine::Input::Reset();
    // Online unless a test says otherwise; the real check depends on the machine.
    engine::Application::SetReachabilitySource([] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });
    GeneralDataManager::CurrentScreen = GeneralDataManager::Screen::Home;
    world_ = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    RegisterGameScenes(*world_);
  }
  void TearDown() override {
    world_.reset();
    engine::Application::SetReachabilitySource({});
    StateTest::TearDown();
  }

  void Launch() { world_->LoadSceneNow("Loading"); }
  // Runs until the first scene switch has happened and the new scene's level is built.
  void LaunchAndSettle() {
    Launch();
    world_->RunSeconds(1.2);
    RunUntilOverlayOff();
  }
  // Runs until the loading overlay has gone (a level build takes about a second), at most 5 s.
  void RunUntilOverlayOff() {
    for (int frame = 0; frame < 300 && OverlayOn(); ++frame) world_->Frame();
  }
  // Runs `body` on a game set up afresh in English, then again in Hebrew (the two writing
  // directions); `body` gets the language's name, "english" or "hebrew". A skip or a fatal
  // failure inside `body` ends the run, as it would end the test.
  void InEnglishAndHebrew(const std::function<void(const std::string& name)>& body) {
    using GameLanguage = GeneralDataManager::GameLanguage;
    const struct {
      const char* name;
      GameLanguage language;
    } cases[] = {{"english", GameLanguage::English}, {"hebrew", GameLanguage::Hebrew}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      TearDown();
      SetUp();
      GeneralDataManager::SetSelectedLanguage(c.language);
      body(c.name);
      if (IsSkipped() || HasFatalFailure()) return;
    }
  }
  engine::World& world() { return *world_; }
  bool OverlayOn() const {
    return GameManager::Instance && GameManager::Instance->loadingPanel &&
           GameManager::Instance->loadingPanel->activeSelf();
  }

  std::unique_ptr<engine::World> world_;
};

}  // namespace state_test
