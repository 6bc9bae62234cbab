#pragma once
// Typed access to the installed preference store. Booleans are stored as the integers
// 1 and 0 and read as true exactly when the stored integer is 1.
#include <functional>
#include <string>
#include <string_view>

class PrefManager {
 public:
  PrefManager() = delete;

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetBool(std::string_view key, bool value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Deletes every key.
  static void Clear();
  // Runs writes so that the store writes inside land together or not at all; true when they
  // landed. An exception out of writes undoes them and goes on.
  static bool Atomically(const std::function<void()>& writes);
};
