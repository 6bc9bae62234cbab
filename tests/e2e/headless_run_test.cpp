#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

struct GameRun {
  int exit_code;
  std::string output;
};

GameRun RunGame(const std::string& arguments) {
  const std::string command = std::string(RINGROAD_BINARY) + " " + arguments + " 2>&1";
  GameRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ringroad-e2e-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};
}  // namespace

TEST_F(HeadlessRun, StartsAndSwitchesToThePlayScene) {
  const auto prefs = dir_ / "prefs.sqlite3";
  const GameRun run = RunGame("--headless --seconds 3 --prefs " + prefs.string());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("Ringroad starting"), std::string::npos) << run.output;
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
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(dir_))
    if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) ++aside;
  EXPECT_EQ(aside, 1) << run.output;
}

TEST_F(HeadlessRun, RejectsABadOption) {
  const GameRun run = RunGame("--seconds minus-one");
  EXPECT_NE(run.exit_code, 0);
}
