/*
 * Turns script text into a time-ordered list of events and plays them into Input. ParseInputScript
 * splits each line into words, has ParseVerb check and fill the event, and gathers errors instead
 * of stopping at the first. The player then takes events in order: Expand turns a due one into a
 * queue of pointer or key steps, and Feed hands one step to Input per call. Targets and canvas
 * points become screen points at expansion, not at parsing, so they fit the screen of that moment.
 */
#include "engine/playback/input_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

// The words are views into the line, so they are valid only as long as the script text is.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    std::size_t end = at;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    // Trailing whitespace leaves end equal to at, and no empty word is added.
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string Lower(std::string_view word) {
  std::string lower(word);
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char above 127 may be.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::optional<double> Number(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word has to be used up, so "1.5s" is refused. from_chars also accepts "inf" and
  // "nan", hence the finite check.
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Joins words from up to but not including to with single spaces, so "car   3" in the script
// becomes "car 3".
std::string Join(const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
  std::string joined;
  for (std::size_t i = from; i < to; ++i) {
    if (!joined.empty()) joined += ' ';
    joined += words[i];
  }
  return joined;
}

std::optional<Vector2> Direction(std::string_view word) {
  const std::string name = Lower(word);
  if (name == "left") return Vector2{-1, 0};
  if (name == "right") return Vector2{1, 0};
  if (name == "up") return Vector2{0, 1};
  if (name == "down") return Vector2{0, -1};
  return std::nullopt;
}

std::string Pixels(Vector2 point) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", point.x, point.y);
  return text;
}

// Fills event from the words after the time; empty on success, else what is wrong.
std::string ParseVerb(const std::vector<std::string_view>& words, const SwipeTargetCheck& check, ScriptedInput& event) {
  using Kind = ScriptedInput::Kind;
  const std::string verb = Lower(words[1]);
  if (verb == "press" || verb == "drag" || verb == "release") {
    event.kind = verb == "press" ? Kind::Press : verb == "drag" ? Kind::Drag : Kind::Release;
    const std::string usage = "expected \"" + verb + " X Y\" with X in 0..1080 and Y in 0..1920 (canvas pixels)";
    // The time and the verb count as words too, so X and Y are words 2 and 3 of exactly 4.
    if (words.size() != 4) return usage;
    const auto x = Number(words[2]), y = Number(words[3]);
    if (!x || !y || *x < 0 || *x > InputScriptPlayer::kReferenceWidth || *y < 0 ||
        *y > InputScriptPlayer::kReferenceHeight)
      return usage;
    event.point = {static_cast<float>(*x), static_cast<float>(*y)};
    return {};
  }
  if (verb == "key") {
    event.kind = Kind::Key;
    if (words.size() != 3) return "expected \"key NAME\"";
    const auto key = KeyFromName(words[2]);
    if (!key) return "unknown key \"" + std::string(words[2]) + "\"";
    event.key = *key;
    return {};
  }
  if (verb == "tap") {
    event.kind = Kind::Tap;
    // More than three words are fine: a name with spaces is joined back together from word 2 on.
    if (words.size() < 3) return "expected \"tap NAME\"";
    event.target = Join(words, 2, words.size());
    return {};
  }
  if (verb == "swipe") {
    event.kind = Kind::Swipe;
    if (words.size() < 4) return "expected \"swipe TARGET Left|Right|Up|Down\"";
    const auto direction = Direction(words.back());
    if (!direction) return "unknown swipe direction \"" + std::string(words.back()) + "\" (Left, Right, Up or Down)";
    event.direction = *direction;
    // The last word is the direction and the rest is the target: "2.0 swipe car 3 Left" has five
    // words, and words 2 and 3 give "car 3". The minimum of four words keeps the target from being
    // empty.
    event.target = Join(words, 2, words.size() - 1);
    // An empty std::function throws when called, so a missing check is skipped and the target is
    // accepted.
    if (check)
      if (std::string why = check(event.target); !why.empty()) return why;
    return {};
  }
  return "unknown event \"" + verb + "\" (press, drag, release, key, tap or swipe)";
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  static const std::array<std::pair<const char*, KeyCode>, 10> kNamed{{
      {"back", KeyCode::Back},
      {"escape", KeyCode::Escape},
      {"space", KeyCode::Space},
      {"return", KeyCode::Return},
      {"tab", KeyCode::Tab},
      {"backspace", KeyCode::Backspace},
      {"left", KeyCode::Left},
      {"right", KeyCode::Right},
      {"up", KeyCode::Up},
      {"down", KeyCode::Down},
  }};
  const std::string lower = Lower(name);
  for (const auto& [word, key] : kNamed)
    if (lower == word) return key;
  // Counts on KeyCode numbering its letters in a row, and its digits likewise: "c" is A + 2 and
  // "7" is Alpha0 + 7.
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower[0] - 'a'));
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[0] - '0'));
  return std::nullopt;
}

// A malformed line adds an error and is left out, while the good lines around it still become
// events. Callers that want all or nothing must look at ok().
InputScriptParse ParseInputScript(std::string_view text, const SwipeTargetCheck& checkSwipeTarget) {
  InputScriptParse result;
  double last_time = 0;
  int line_number = 0;
  std::size_t at = 0;
  // The test is <= so that empty text, or the end after a final newline, passes through as one
  // blank line. Then at becomes size + 1 and the loop ends.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++line_number;
    // Words would drop the carriage return as whitespace anyway; removing it here keeps it out of
    // the line quoted in error messages.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto words = Words(line);
    if (words.empty() || words[0].front() == '#') continue;

    const auto refuse = [&](const std::string& why) {
      result.errors.push_back("line " + std::to_string(line_number) + ": " + why + ": " + std::string(line));
    };
    ScriptedInput event;
    event.line = line_number;
    event.text = Join(words, 0, words.size());
    const auto time = Number(words[0]);
    if (!time || *time < 0) {
      refuse("expected a time in game seconds (0 or more) first");
      continue;
    }
    event.time = *time;
    if (words.size() < 2) {
      refuse("expected an event after the time");
      continue;
    }
    if (std::string why = ParseVerb(words, checkSwipeTarget, event); !why.empty()) {
      refuse(why);
      continue;
    }
    // Equal times are allowed and keep their order in the file. Only accepted events move
    // last_time: after 1.0, a line at 5.0 with an unknown verb is refused, and a following 2.0 is
    // still taken.
    if (event.time < last_time) {
      refuse("time goes back (the line before is at " + std::to_string(last_time) + " s)");
      continue;
    }
    last_time = event.time;
    result.events.push_back(std::move(event));
  }
  return result;
}

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptedInput> events, InputScriptTargets targets)
    : events_(std::move(events)), targets_(std::move(targets)) {}

// Each axis is scaled by itself. On a 540 x 960 screen, canvas (540, 960) becomes (270, 480).
Vector2 InputScriptPlayer::ToScreen(Vector2 canvas) {
  return {canvas.x * static_cast<float>(Screen::width()) / kReferenceWidth,
          canvas.y * static_cast<float>(Screen::height()) / kReferenceHeight};
}

void InputScriptPlayer::Refuse(const ScriptedInput& event, const std::string& why) {
  ++failures_;
  Log::Error("[InputScript] line " + std::to_string(event.line) + " not played: " + why + ": " + event.text);
}

// Queues all steps of one event at once. A target is looked up a single time, so a gesture keeps
// its points even if the target moves meanwhile. A refused event returns before any step is
// queued, so no press is left without its release.
void InputScriptPlayer::Expand(const ScriptedInput& event) {
  using Kind = ScriptedInput::Kind;
  std::string where;
  switch (event.kind) {
    case Kind::Press:
    case Kind::Drag:
    case Kind::Release: {
      const Vector2 point = ToScreen(event.point);
      const auto kind = event.kind == Kind::Press  ? Step::Kind::Down
                        : event.kind == Kind::Drag ? Step::Kind::Move
                                                   : Step::Kind::Up;
      steps_.push_back({kind, point});
      where = " at " + Pixels(point);
      break;
    }
    case Kind::Key:
      // Down and up are separate steps, so the key stays down from one Feed call to the next.
      steps_.push_back({Step::Kind::KeyDown, {}, event.key});
      steps_.push_back({Step::Kind::KeyUp, {}, event.key});
      break;
    case Kind::Tap: {
      // A resolver that was not supplied counts as target not found.
      const auto point = targets_.tapPoint ? targets_.tapPoint(event.target) : std::nullopt;
      if (!point) return Refuse(event, "nothing named \"" + event.target + "\" to tap");
      steps_.push_back({Step::Kind::Down, *point});
      steps_.push_back({Step::Kind::Up, *point});
      where = " at " + Pixels(*point);
      break;
    }
    case Kind::Swipe: {
      const auto from = targets_.swipePoint ? targets_.swipePoint(event.target) : std::nullopt;
      if (!from) return Refuse(event, "no \"" + event.target + "\" on screen to swipe");
      // direction is a unit vector in screen space, so the swipe covers kSwipePixels screen pixels
      // whatever the screen size; it is not scaled like canvas points.
      const Vector2 to = *from + event.direction * kSwipePixels;
      steps_.push_back({Step::Kind::Down, *from});
      // With two drag steps, the moves land 100 and 200 pixels from the start, and the release
      // then happens at the last move's point.
      for (int i = 1; i <= kSwipeDragSteps; ++i)
        steps_.push_back({Step::Kind::Move, *from + (to - *from) * (static_cast<float>(i) / kSwipeDragSteps)});
      steps_.push_back({Step::Kind::Up, to});
      where = " from " + Pixels(*from) + " to " + Pixels(to);
      break;
    }
  }
  Log::Info("[InputScript] line " + std::to_string(event.line) + ": " + event.text + where);
}

// New events are expanded only when the queue is empty, so one that falls due during a gesture
// waits and plays late, but in order. A swipe takes four calls, so another event at the same time
// starts on the fifth. The 1e-9 allows for rounding when now is a sum of frame times.
void InputScriptPlayer::Feed(double now) {
  // Gestures whose target is gone are skipped at once, so one step is still fed this frame.
  while (steps_.empty() && next_ < events_.size() && events_[next_].time <= now + 1e-9) Expand(events_[next_++]);
  if (steps_.empty()) return;
  // Copied, because pop_front destroys the element.
  const Step step = steps_.front();
  steps_.pop_front();
  switch (step.kind) {
    case Step::Kind::Down: Input::FeedPointerDown(step.point); break;
    case Step::Kind::Move: Input::FeedPointerMove(step.point); break;
    case Step::Kind::Up: Input::FeedPointerUp(step.point); break;
    case Step::Kind::KeyDown: Input::FeedKey(step.key, true); break;
    case Step::Kind::KeyUp: Input::FeedKey(step.key, false); break;
  }
}

}  // namespace engine
