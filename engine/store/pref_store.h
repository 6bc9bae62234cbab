#pragma once
// The key-value preference store: integer and text values, one type per key.
// Every write is durable when the call returns.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  // A key holding a value of the other type reads as the default.
  virtual int GetInt(std::string_view key, int default_value) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view default_value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Runs writes so that the store writes made inside land together or not at all: true when
  // they landed. A write that fails inside, or an exception out of writes, undoes them all (the
  // exception goes on to the caller). A call made inside writes joins the outer one. Reads
  // inside see the writes made so far.
  virtual bool Atomically(const std::function<void()>& writes) = 0;
};

// The store the game uses; the app installs one at start-up, tests install a memory store.
class Prefs {
 public:
  // Never null: with nothing installed a memory store is created. The reference stays valid
  // until another store is installed.
  static PrefStore& Current();
  // Replaces the store; nullptr drops it, so the next Current() makes a fresh memory store.
  static void Install(std::shared_ptr<PrefStore> store);
};

}  // namespace engine
