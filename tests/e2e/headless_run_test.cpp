/*
 * Runs the real executable headless and judges it from outside, by its exit code, its printed text
 * and the files it leaves. The preference file lies in the test's own folder, so each run starts
 * from a known state: no file, or a damaged one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_process.h"

namespace {
namespace fs = std::filesystem;
using e2e::GameRun;
using e2e::RunGame;
using HeadlessRun = e2e::GameProcessTest;
}  // namespace

TEST_F(HeadlessRun, StartsAndSwitchesToThePlayScene) {
  const auto prefs = dir_ / "prefs.sqlite3";
  const GameRun run = RunGame("--headless --seconds 3 --prefs " + prefs.string());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("Ringroad starting"), std::string::npos) << run.output;
  // No preference file exists before this run, so 100 coins is the balance of a new player.
  EXPECT_NE(run.output.find("[GeneralDataManager] Saved state: 100 coins"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[SceneController] Switching from scene Loading to DefaultTheme"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("stopped after 3.0"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(prefs));
}

TEST_F(HeadlessRun, DamagedPreferenceFileIsMovedAsideAndTheGameStarts) {
  const auto prefs = dir_ / "prefs.sqlite3";
  std::ofstream(prefs) << "this is not a database, it is a sandwich";
  const GameRun run = RunGame("--headless --seconds 2 --prefs " + prefs.string());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("Switching from scene Loading to DefaultTheme"), std::string::npos) << run.output;
  // Counts by prefix because the rest of the name is left open; a new file under the plain name
  // does not match.
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(dir_))
    if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) ++aside;
  EXPECT_EQ(aside, 1) << run.output;
}

TEST_F(HeadlessRun, RejectsABadOption) {
  const auto prefs = (dir_ / "prefs.sqlite3").string();
  // Each would otherwise start (a run of 0 s ends at once).
  for (const std::string options :
       {"--seconds minus-one", "--seconds -1", "--seconds nan", "--seconds -nan", "--seconds inf", "--seconds 1e400",
        "--seconds 0 --prefs ''", "--seconds 0 --prefs="}) {
    // 1e400 is well formed but beyond the range of a double, and nan compares false with any
    // bound, so a simple range check could let it through.
    SCOPED_TRACE(options);
    // A case with its own --prefs gets no second one, so its empty value is what the program sees.
    const bool ownPrefs = options.find("--prefs") != std::string::npos;
    const GameRun run = RunGame("--headless " + options + (ownPrefs ? std::string() : " --prefs " + prefs));
    EXPECT_NE(run.exit_code, 0) << run.output;
    EXPECT_FALSE(run.Says("starting")) << run.output;
  }
  // One check after the loop is enough, since the cases given a path share this one.
  EXPECT_FALSE(fs::exists(prefs));
}
