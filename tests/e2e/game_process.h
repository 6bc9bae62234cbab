#pragma once
// Runs the ringroad executable with arguments and collects what it printed, in a fresh
// temporary folder per test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace e2e {

struct GameRun {
  int exit_code;
  std::string output;
  bool Says(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// shellPrefix runs first in the same shell, e.g. "ulimit -v 3000000; ".
inline GameRun RunGame(const std::string& arguments, const std::string& shellPrefix = {}) {
  const std::string command = shellPrefix + std::string(RINGROAD_BINARY) + " " + arguments + " 2>&1";
  GameRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A temporary folder named after the running test, removed afterwards.
class GameProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("ringroad-e2e-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

}  // namespace e2e
