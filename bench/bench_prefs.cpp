// Cost of one preference write (a committed, synced transaction) and one read on the SQLite store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/sqlite_pref_store.h"

namespace {
namespace fs = std::filesystem;

// A store in a fresh temp folder, removed afterwards.
class TempStore {
 public:
  // The process id in the folder name keeps benchmark processes running at the same time apart.
  // Opening can fail and leave the store null, so callers test Get() first.
  TempStore()
      : dir_(fs::temp_directory_path() / ("ringroad-bench-prefs-" + std::to_string(getpid()))),
        store_(engine::SqlitePrefStore::Open(dir_ / "prefs.sqlite3")) {}
  ~TempStore() {
    // Closes the database before its folder is deleted. The error_code form of remove_all reports
    // a failure there instead of throwing from a destructor.
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;
  engine::SqlitePrefStore* Get() { return store_.get(); }

 private:
  fs::path dir_;
  std::unique_ptr<engine::SqlitePrefStore> store_;
};

void BM_SqliteSetInt(benchmark::State& state) {
  TempStore temp;
  if (temp.Get() == nullptr) {
    state.SkipWithError("could not open the store");
    return;
  }
  int value = 0;
  // The value grows each time, so no write repeats the one before it.
  for (auto _ : state) temp.Get()->SetInt("CommonGameData_Coin", ++value);
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteGetInt(benchmark::State& state) {
  TempStore temp;
  if (temp.Get() == nullptr) {
    state.SkipWithError("could not open the store");
    return;
  }
  // Fills the store with 100 other keys, so the timed read has to pick one out of 101.
  for (int i = 0; i < 100; ++i) temp.Get()->SetInt("key_" + std::to_string(i), i);
  temp.Get()->SetInt("CommonGameData_Coin", 100);
  for (auto _ : state) benchmark::DoNotOptimize(temp.Get()->GetInt("CommonGameData_Coin", 0));
}
BENCHMARK(BM_SqliteGetInt);

}  // namespace

BENCHMARK_MAIN();
