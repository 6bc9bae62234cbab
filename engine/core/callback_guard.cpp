/*
 * Joins place and message into one error line, such as "Exception in routine: unknown exception".
 */
#include "engine/core/callback_guard.h"

namespace engine {

void LogCallbackException(std::string_view where, const char* what) {
  std::string text = "Exception in ";
  text += where;
  text += ": ";
  text += what;
  Log::Error(text);
}

}  // namespace engine
