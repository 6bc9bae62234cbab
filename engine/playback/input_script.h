#pragma once
// Scripted input: a text file of timed pointer and key events, played through Input's feed
// as if a mouse and keyboard made them. One event a line; blank lines and lines starting
// with # are comments:
//
//   0.5 press 540 960      pointer down at canvas pixels (x, y)
//   0.6 drag 540 700       pointer moved there
//   0.7 release 540 700    pointer up there
//   3.0 key back           a key pressed, released in the next frame (names: KeyFromName)
//   1.0 tap Play           press and release on a named target (resolved when played)
//   2.0 swipe car 3 Left   press on a target, drag kSwipePixels that way, release
//
// Verbs, key names and directions take any letter case. Times are game seconds from the
// start and may not go back. Points are canvas pixels of the 1080 x 1920 reference screen,
// origin bottom-left, scaled to the screen when played. Tap and swipe targets mean nothing
// to the engine: the caller resolves them to screen points. Every step is fed in a frame of
// its own, so a press, its drags and its release land in different frames.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/vector.h"

namespace engine {

struct ScriptedInput {
  enum class Kind { Press, Drag, Release, Key, Tap, Swipe };
  int line = 0;     // in the file, from 1
  double time = 0;  // game seconds
  Kind kind = Kind::Press;
  Vector2 point;                // press, drag, release: reference canvas pixels
  KeyCode key = KeyCode::Back;  // key
  std::string target;           // tap, swipe: the words between the verb and the direction
  Vector2 direction;            // swipe: unit screen direction (Left, Right, Up or Down)
  std::string text;             // the line as written, for the log
};

struct InputScriptParse {
  std::vector<ScriptedInput> events;
  std::vector<std::string> errors;  // "line N: ..." for each malformed line
  bool ok() const { return errors.empty(); }
};

// Empty when the caller can resolve the swipe target, else why it cannot.
using SwipeTargetCheck = std::function<std::string(std::string_view target)>;

// Parses a whole script; without a check every non-empty swipe target is taken.
InputScriptParse ParseInputScript(std::string_view text, const SwipeTargetCheck& checkSwipeTarget = {});

// "back", "escape", "space", "return", "tab", "backspace", "left", "right", "up", "down",
// "a".."z", "0".."9" (any letter case).
std::optional<KeyCode> KeyFromName(std::string_view name);

// Screen points (pixels) of targets at the moment they are played; nullopt: not there now.
struct InputScriptTargets {
  std::function<std::optional<Vector2>(std::string_view name)> tapPoint;
  std::function<std::optional<Vector2>(std::string_view target)> swipePoint;
};

class InputScriptPlayer {
 public:
  static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;  // canvas pixels
  static constexpr float kSwipePixels = 200;                              // screen pixels
  static constexpr int kSwipeDragSteps = 2;  // drag frames between a swipe's press and release

  InputScriptPlayer(std::vector<ScriptedInput> events, InputScriptTargets targets);

  // Feeds what is due at game time now: at most one step. Call before each frame.
  void Feed(double now);
  bool done() const { return next_ >= events_.size() && steps_.empty(); }
  // Taps and swipes whose target could not be found when they were due; each is logged.
  int failures() const { return failures_; }

  // Reference canvas pixels to screen pixels of the current screen.
  static Vector2 ToScreen(Vector2 canvas);

 private:
  struct Step {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    Vector2 point;  // screen pixels
    KeyCode key = KeyCode::Back;
  };
  void Expand(const ScriptedInput& event);
  void Refuse(const ScriptedInput& event, const std::string& why);

  std::vector<ScriptedInput> events_;
  InputScriptTargets targets_;
  std::size_t next_ = 0;
  std::deque<Step> steps_;
  int failures_ = 0;
};

}  // namespace engine
