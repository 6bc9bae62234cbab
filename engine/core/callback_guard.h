#pragma once
// The exception barrier around every callback: an exception is logged and the frame goes on.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

void LogCallbackException(std::string_view where, const char* what);

template <class F>
bool GuardedCall(std::string_view where, F&& function) {
  try {
    function();
    return true;
  } catch (const std::exception& e) {
    LogCallbackException(where, e.what());
  } catch (...) {
    LogCallbackException(where, "unknown exception");
  }
  return false;
}

// The same, for hot paths: where() builds the place's name only when something was thrown.
template <class Where, class F>
bool GuardedCallNamed(Where&& where, F&& function) {
  try {
    function();
    return true;
  } catch (const std::exception& e) {
    LogCallbackException(where(), e.what());
  } catch (...) {
    LogCallbackException(where(), "unknown exception");
  }
  return false;
}

}  // namespace engine
