#pragma once
// The software renderer reads LP_NUM_THREADS when a GL context is made. Without it set, a
// render benchmark program runs itself again with 4 and with 15 threads and prints both.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

// Runs this program again with LP_NUM_THREADS set; its exit status.
inline int RunWithThreads(const char* threads, char** argv) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    setenv("LP_NUM_THREADS", threads, 1);
    execv("/proc/self/exe", argv);
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The body of main: the registered benchmarks at the thread count asked, or at 4 and 15.
inline int RunAtRendererThreadCounts(int argc, char** argv) {
  if (!std::getenv("LP_NUM_THREADS")) {
    int worst = 0;
    for (const char* threads : {"4", "15"}) {
      std::printf("--- LP_NUM_THREADS=%s\n", threads);
      worst = std::max(worst, RunWithThreads(threads, argv));
    }
    return worst;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
