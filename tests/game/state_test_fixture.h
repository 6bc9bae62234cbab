/*
 * Lets state tests run against a store and a clock they control. SetUp installs both behind the
 * engine's static services, so game code and the test's store() reach the same object, and
 * TearDown takes them out again. A test seeds the store, calls ForgetWrites if the seeding should
 * not count, runs the game code and then compares writtenKeys and writes.
 */
#pragma once
// A fresh memory preference store per test that records every write, a fixed wall clock,
// and a quiet log.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/pref_store.h"

namespace state_test {

class RecordingStore final : public engine::PrefStore {
 public:
  int GetInt(std::string_view key, int default_value) override { return inner_.GetInt(key, default_value); }
  void SetInt(std::string_view key, int value) override {
    Wrote(key);
    inner_.SetInt(key, value);
  }
  std::string GetString(std::string_view key, std::string_view default_value) override {
    return inner_.GetString(key, default_value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    Wrote(key);
    inner_.SetString(key, value);
  }
  bool HasKey(std::string_view key) override { return inner_.HasKey(key); }
  // A deletion counts as a write, even when the key was not there.
  void DeleteKey(std::string_view key) override {
    Wrote(key);
    inner_.DeleteKey(key);
  }
  void DeleteAll() override {
    // Counts as one write but adds no key to writtenKeys.
    ++writes;
    inner_.DeleteAll();
  }
  bool Atomically(const std::function<void()>& batch) override { return inner_.Atomically(batch); }

  // Keys written or deleted since the last ForgetWrites, and the number of writes.
  std::set<std::string> writtenKeys;
  int writes = 0;
  void ForgetWrites() {
    writtenKeys.clear();
    writes = 0;
  }

 private:
  void Wrote(std::string_view key) {
    writtenKeys.emplace(key);
    ++writes;
  }
  engine::MemoryPrefStore inner_;
};

// 2024-03-05T10:20:30Z
inline engine::WallClock::TimePoint FixedNow() {
  using namespace std::chrono;
  return sys_days{year{2024} / March / 5} + hours{10} + minutes{20} + seconds{30};
}

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_shared<RecordingStore>();
    engine::Prefs::Install(store_);
    now_ = FixedNow();
    // The source reads now_ at each call, so SetNow takes effect at once.
    engine::WallClock::SetSource([this] { return now_; });
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  void TearDown() override {
    // The source holds a pointer to this fixture and must be gone before the fixture is destroyed.
    engine::WallClock::SetSource({});
    engine::Random::SetSource(nullptr);
    engine::Prefs::Install(nullptr);
  }

  RecordingStore& store() { return *store_; }
  void SetNow(engine::WallClock::TimePoint now) { now_ = now; }

  engine::WallClock::TimePoint now_;

 private:
  std::shared_ptr<RecordingStore> store_;
};

}  // namespace state_test
