// The dialogue that opens over the gameplay screen, gone through by taps as a player does:
// in process through the input script, and as the ringroad executable with --input. Swipes
// while it is up move nothing; once it has closed the level plays to its win.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/screens/conversation_system.h"
#include "game_process.h"
#include "scripted_play_fixture.h"

namespace {

// A 60 by 80 lot with one horizontal car: one swipe right wins.
const char* const kOneCarBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":-15,"z":0},"Scale":{"x":3,"z":2}}],)"
    R"("CarId":[0],"WallData":[],"MovingObstaclePath":[],"MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";

class DialoguePlayTest : public e2e::ScriptedPlayTest {
 protected:
  void SetUp() override {
    ScriptedPlayTest::SetUp();
    autoCloseDialogue = false;
  }
  bool RunUntilPrompt() {
    return RunUntil([this] { return world().Find("TapToSkip") && world().Find("TapToSkip")->activeInHierarchy(); });
  }
};

TEST_F(DialoguePlayTest, PlayOpensTheDialogueTapsGoThroughItAndThenTheLevelIsPlayed) {
  UseRecord(kOneCarBoard, 3);
  ASSERT_TRUE(StartAtHome(3));
  Play("0 tap Play");
  ASSERT_TRUE(PopupOpen(Popup::TalkPopUp)) << "Play opens the dialogue over the gameplay screen";
  ASSERT_TRUE(world().FindObjectOfType<ConversationSystem>());
  ForgetSounds();

  // A swipe while the girl comes in, a tap while her line types: neither counts.
  Play("0.5 swipe car 0 Right\n1.8 tap TalkPopUp");
  EXPECT_TRUE(LinesWith("[TouchDetectController] Swipe").empty());
  EXPECT_TRUE(PopupOpen(Popup::TalkPopUp));
  for (int line = 0; line < 2; ++line) {
    ASSERT_TRUE(RunUntilPrompt()) << "line " << line + 1;
    Play("0 tap TapToSkip");
  }
  ASSERT_TRUE(RunUntilPrompt()) << "line 3";
  // The last tap lands on the lot, with a drag: it ends the dialogue and moves no car.
  Play("0 press 300 1000\n0 drag 500 1000\n0 release 700 1000");
  EXPECT_FALSE(PopupOpen(Popup::TalkPopUp));
  EXPECT_EQ(LinesWith("Conversation finished.").size(), 1u);
  EXPECT_EQ(Plays("Click"), 3) << "one per line";

  ASSERT_TRUE(RunUntil([this] { return InPlay(); }, 1));
  EXPECT_EQ(Moves(), 0);
  EXPECT_EQ(Car(0)->Get_Current_CarState(), CarState::OnField);
  Play("0 swipe car 0 Right");
  EXPECT_TRUE(RunUntil([] { return PopupOpen(Popup::LevelCompleteCoinReward); }, 15)) << "the level is won";
}

using DialogueRun = e2e::GameProcessTest;

TEST_F(DialogueRun, TheExecutablesInputScriptTapsThroughTheDialogueAndWinsTheFirstLevel) {
  const auto script = dir_ / "dialogue.txt";
  // Play at 4 s opens the dialogue. Its prompts show about 4.2 s, 1.1 s and 3.4 s after the
  // dialogue starts or the tap before; the first level's tutorial then takes its three swipes.
  std::ofstream(script) << "4.0 tap Play\n"
                           "6.0 swipe car 0 Right\n"
                           "9.0 press 540 1200\n9.0 release 540 1200\n"
                           "11.0 press 540 1200\n11.0 release 540 1200\n"
                           "15.5 press 540 1200\n15.5 release 540 1200\n"
                           "16.5 swipe car 0 Right\n"
                           "18.5 swipe car 1 Left\n"
                           "20.5 swipe car 2 Down\n";
  const e2e::GameRun run = e2e::RunGame("--headless --seconds 25 --prefs " + (dir_ / "prefs.sqlite3").string() +
                                        " --input " + script.string());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(run.Says("Conversation finished.")) << run.output;
  const auto swipes = [&] {
    int n = 0;
    for (std::size_t at = run.output.find("[TouchDetectController] Swipe"); at != std::string::npos;
         at = run.output.find("[TouchDetectController] Swipe", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(swipes(), 3) << "the swipe during the dialogue moved nothing\n" << run.output;
  EXPECT_TRUE(run.Says("[GamePlayManager] Level 1 won: 3 moves")) << run.output;
}

}  // namespace
