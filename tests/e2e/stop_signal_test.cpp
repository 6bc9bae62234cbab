// A stop from outside (SIGTERM, SIGINT) ends a running game normally: the main loop stops, the
// run says so and exits 0, whether the signal comes while the first scenes are still being
// built or later in play.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using StopSignal = e2e::GameProcessTest;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts the game with its output going to log; the process id, or -1.
pid_t StartGame(const std::vector<std::string>& arguments, const fs::path& log) {
  std::vector<std::string> args{RINGROAD_BINARY};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits until the log holds text; false if the process ended first or a minute went by (a
// guard against a hung run, not a measure of speed).
bool WaitForLine(pid_t pid, const fs::path& log, const std::string& text) {
  for (int i = 0; i < 6000; ++i) {
    if (ReadAll(log).find(text) != std::string::npos) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The exit status once the process ends; killed after a minute (the guard again).
int WaitForExit(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 6000; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return status;
}

}  // namespace

TEST_F(StopSignal, EndsTheRunNormallyDuringTheBuildAndInPlay) {
  const struct {
    int signal;
    const char* after;  // sent once the log has this
  } cases[] = {{SIGTERM, "Ringroad starting"}, {SIGINT, "is ready"}, {SIGTERM, "is ready"}};
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + " after \"" + c.after + "\"");
    const fs::path log = dir_ / ("run" + std::to_string(++run) + ".log");
    const pid_t pid = StartGame({"--headless", "--seconds", "100000", "--prefs", (dir_ / "prefs.sqlite3").string()}, log);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLine(pid, log, c.after)) << ReadAll(log);
    kill(pid, c.signal);
    const int status = WaitForExit(pid);
    const std::string output = ReadAll(log);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: the stop was not handled\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("Ringroad stopped after"), std::string::npos) << output;
  }
}
