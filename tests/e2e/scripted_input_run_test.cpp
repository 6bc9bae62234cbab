// Whole runs played by an input script (--input): the Play button and swipes on the cars of
// the first level, and a script with malformed lines that is refused before anything runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game_process.h"

namespace {
using e2e::GameRun;
using e2e::RunGame;
using ScriptedInputRun = e2e::GameProcessTest;
}  // namespace

TEST_F(ScriptedInputRun, PlayAndASwipeOnEachCarWinTheFirstLevel) {
  const auto script = dir_ / "level1.txt";
  // The first level's tutorial takes only the swipes its hand shows: Right, Left, then Down.
  std::ofstream(script) << "# the first level: two horizontal cars at the bottom, one vertical above\n"
                           "4.0 tap Play\n"
                           "4.5 key back\n"  // closes the dialogue that Play opens
                           "5.0 swipe car 0 Right\n"
                           "7.0 swipe car 1 Left\n"
                           "9.0 swipe car 2 Down\n";
  const GameRun run = RunGame("--headless --seconds 14 --prefs " + (dir_ / "prefs.sqlite3").string() + " --input " +
                              script.string());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(run.Says("[InputScript] line 2: 4.0 tap Play at (540.0, 440.0)")) << run.output;
  for (const char* swipe : {"Swipe Right on car 0", "Swipe Left on car 1", "Swipe Down on car 2"})
    EXPECT_TRUE(run.Says(std::string("[TouchDetectController] ") + swipe)) << run.output;
  EXPECT_TRUE(run.Says("[GamePlayManager] Level 1 won: 3 moves")) << "every car drove out\n" << run.output;
  EXPECT_FALSE(run.Says("not played")) << run.output;
}

TEST_F(ScriptedInputRun, AScriptWithMalformedLinesIsRefusedAndNothingRuns) {
  const auto script = dir_ / "bad.txt";
  std::ofstream(script) << "1.0 tap Play\n"
                           "2.0 swipe car three Left\n"
                           "\n"
                           "3.0 press 540\n";
  const GameRun run = RunGame("--headless --seconds 5 --prefs " + (dir_ / "prefs.sqlite3").string() + " --input " +
                              script.string());
  EXPECT_NE(run.exit_code, 0);
  EXPECT_TRUE(run.Says(script.string() + " line 2: expected \"car N\"")) << run.output;
  EXPECT_TRUE(run.Says(script.string() + " line 4: expected \"press X Y\"")) << run.output;
  EXPECT_TRUE(run.Says("refused: 2 malformed line(s); nothing is played")) << run.output;
  EXPECT_FALSE(run.Says("Switching from scene")) << run.output;
}
