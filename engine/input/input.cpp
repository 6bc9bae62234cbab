#include "engine/input/input.h"

#include <vector>

namespace engine {
namespace {
struct State {
  std::set<KeyCode> held, down, up;
  std::vector<std::pair<KeyCode, bool>> fed;
  bool multi_touch = true;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

bool Input::GetKeyDown(KeyCode key) { return S().down.contains(key); }
bool Input::GetKey(KeyCode key) { return S().held.contains(key); }
bool Input::GetKeyUp(KeyCode key) { return S().up.contains(key); }
bool Input::multiTouchEnabled() { return S().multi_touch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multi_touch = enabled; }

void Input::FeedKey(KeyCode key, bool down) { S().fed.emplace_back(key, down); }

void Input::BeginFrame() {
  State& s = S();
  s.down.clear();
  s.up.clear();
  for (const auto& [key, is_down] : s.fed) {
    if (is_down) {
      if (!s.held.contains(key)) s.down.insert(key);
      s.held.insert(key);
    } else {
      if (s.held.erase(key)) s.up.insert(key);
    }
  }
  s.fed.clear();
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
