// Input scripts: which lines are taken and how, which are refused with their line number,
// and how the player spreads the steps of a gesture over frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/playback/input_script.h"
#include "engine/platform/screen.h"

namespace enginetest {
namespace {

using engine::InputScriptPlayer;
using engine::KeyCode;
using engine::ScriptedInput;
using engine::Vector2;
using Kind = ScriptedInput::Kind;

// The game's targets in these tests: "car N" with N a whole number.
std::string CarsOnly(std::string_view target) {
  // An empty answer accepts the target; any other text is the reason for refusing it. The size
  // check is needed because searching an empty rest also gives npos, which would let "car "
  // through without a number.
  if (target.starts_with("car ") && target.size() > 4 && target.substr(4).find_first_not_of("0123456789") ==
                                                               std::string_view::npos)
    return {};
  return "expected \"car N\"";
}

TEST(InputScriptParse, GoodLinesBecomeEvents) {
  struct Case {
    const char* line;
    double time;
    Kind kind;
    Vector2 point;
    KeyCode key;
    std::string target;
    Vector2 direction;
  };
  const Case cases[] = {
      {"0.5 press 540 960", 0.5, Kind::Press, {540, 960}, KeyCode::Back, "", {}},
      {"0.6 drag 540 700", 0.6, Kind::Drag, {540, 700}, KeyCode::Back, "", {}},
      {"  0.7\trelease  0 1920  ", 0.7, Kind::Release, {0, 1920}, KeyCode::Back, "", {}},
      {"1 press 1080 0", 1, Kind::Press, {1080, 0}, KeyCode::Back, "", {}},
      {"3.0 key back", 3, Kind::Key, {}, KeyCode::Back, "", {}},
      {"3.0 key Escape", 3, Kind::Key, {}, KeyCode::Escape, "", {}},
      {"3.0 key a", 3, Kind::Key, {}, KeyCode::A, "", {}},
      {"3.0 key 7", 3, Kind::Key, {}, KeyCode::Alpha7, "", {}},
      {"1.0 tap Play", 1, Kind::Tap, {}, KeyCode::Back, "Play", {}},
      {"1.0 tap Setting   Button", 1, Kind::Tap, {}, KeyCode::Back, "Setting Button", {}},
      {"2.0 swipe car 3 Left", 2, Kind::Swipe, {}, KeyCode::Back, "car 3", {-1, 0}},
      {"2.0 swipe car 0 right", 2, Kind::Swipe, {}, KeyCode::Back, "car 0", {1, 0}},
      {"2.0 swipe car 12 UP", 2, Kind::Swipe, {}, KeyCode::Back, "car 12", {0, 1}},
      {"2.0 swipe car 1 Down", 2, Kind::Swipe, {}, KeyCode::Back, "car 1", {0, -1}},
      {"2.5 Swipe car 1 Down", 2.5, Kind::Swipe, {}, KeyCode::Back, "car 1", {0, -1}},
  };
  for (const Case& c : cases) {
    const auto parse = engine::ParseInputScript(c.line, CarsOnly);
    ASSERT_TRUE(parse.ok()) << c.line << ": " << parse.errors.front();
    ASSERT_EQ(parse.events.size(), 1u) << c.line;
    const ScriptedInput& event = parse.events.front();
    EXPECT_EQ(event.line, 1) << c.line;
    EXPECT_DOUBLE_EQ(event.time, c.time) << c.line;
    EXPECT_EQ(event.kind, c.kind) << c.line;
    // Point, key and direction are compared only for the kinds that use them; in the other rows
    // those columns are fillers. The target is compared for every kind and must be empty where
    // none is given.
    if (c.kind == Kind::Press || c.kind == Kind::Drag || c.kind == Kind::Release) {
      EXPECT_EQ(event.point, c.point) << c.line;
    }
    if (c.kind == Kind::Key) {
      EXPECT_EQ(event.key, c.key) << c.line;
    }
    EXPECT_EQ(event.target, c.target) << c.line;
    if (c.kind == Kind::Swipe) {
      EXPECT_EQ(event.direction, c.direction) << c.line;
    }
  }
}

TEST(InputScriptParse, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* line;
    const char* why;  // part of the error
  };
  // The X limit is inclusive: 1080 is taken above, 1081 refused here. "nan" has a row of its own
  // because common number parsers accept it. In "swipe car 3" the last word is read as the
  // direction, so the complaint is about "3" and not about a missing word.
  const Case cases[] = {
      {"press 540 960", "expected a time"},
      {"-1 press 540 960", "expected a time"},
      {"0.5s press 540 960", "expected a time"},
      {"nan press 540 960", "expected a time"},
      {"0.5", "expected an event"},
      {"0.5 press 540", "expected \"press X Y\""},
      {"0.5 press 540 960 1", "expected \"press X Y\""},
      {"0.5 press 1081 960", "expected \"press X Y\""},
      {"0.5 drag 540 -1", "expected \"drag X Y\""},
      {"0.5 release x 960", "expected \"release X Y\""},
      {"0.5 click 540 960", "unknown event \"click\""},
      {"3.0 key", "expected \"key NAME\""},
      {"3.0 key back again", "expected \"key NAME\""},
      {"3.0 key home", "unknown key \"home\""},
      {"1.0 tap", "expected \"tap NAME\""},
      {"2.0 swipe Left", "expected \"swipe TARGET"},
      {"2.0 swipe car 3", "unknown swipe direction \"3\""},
      {"2.0 swipe car 3 Sideways", "unknown swipe direction \"Sideways\""},
      {"2.0 swipe car x Left", "expected \"car N\""},
      {"2.0 swipe bus 3 Left", "expected \"car N\""},
  };
  for (const Case& c : cases) {
    const std::string script = "# a comment\n\n0.1 press 10 10\n" + std::string(c.line) + "\n";
    const auto parse = engine::ParseInputScript(script, CarsOnly);
    ASSERT_EQ(parse.errors.size(), 1u) << c.line;
    EXPECT_TRUE(parse.errors.front().starts_with("line 4: ")) << parse.errors.front();
    EXPECT_NE(parse.errors.front().find(c.why), std::string::npos) << parse.errors.front();
    EXPECT_NE(parse.errors.front().find(c.line), std::string::npos) << "the line is quoted: " << parse.errors.front();
  }
}

TEST(InputScriptParse, EveryBadLineIsReportedAndCommentsAndTimeOrderAreKept) {
  const auto parse = engine::ParseInputScript(
      "# taps and keys\r\n"
      "   # indented comment\n"
      "1.0 tap Play\n"
      "\n"
      "0.5 key back\n"  // before the line above
      "1.0 key back\n"  // the same time is fine
      "2.0 fly away\n");
  ASSERT_EQ(parse.errors.size(), 2u);
  EXPECT_TRUE(parse.errors[0].starts_with("line 5: time goes back")) << parse.errors[0];
  EXPECT_TRUE(parse.errors[1].starts_with("line 7: unknown event")) << parse.errors[1];
  ASSERT_EQ(parse.events.size(), 2u);
  EXPECT_EQ(parse.events[0].line, 3);
  EXPECT_EQ(parse.events[1].line, 6);
  EXPECT_TRUE(engine::ParseInputScript("").ok());
  EXPECT_TRUE(engine::ParseInputScript("2.0 swipe anything at all Up").ok()) << "no check: any target";
}

// Each frame: what the player fed, as Input sees it after the frame began.
class InputScriptPlay : public ::testing::Test {
 protected:
  // Input, Screen and Log are shared by the whole process, so they are reset before each test as
  // well as after it. Echo is off meanwhile, as the refused steps are logged on purpose.
  void SetUp() override {
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::Log::SetEcho(false);
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::Log::SetEcho(true);
  }

  // One frame's input. The pointer events are a copy, so they can be checked after later frames
  // have replaced them in Input.
  struct Frame {
    double time;
    std::vector<engine::PointerEvent> pointers;
    bool backDown, backUp;
  };
  // Plays a script for the given number of frames, 0.1 s apart, and returns what Input showed in
  // each. The script is parsed without a target check, so a target that does not exist is only
  // noticed when it is played. The player is local, so its final state is saved in done and
  // failures.
  std::vector<Frame> Play(const std::string& script, engine::InputScriptTargets targets, int frames) {
    const auto parse = engine::ParseInputScript(script);
    EXPECT_TRUE(parse.ok());
    InputScriptPlayer player(parse.events, std::move(targets));
    std::vector<Frame> seen;
    for (int i = 0; i < frames; ++i) {
      // Multiplied rather than summed, so rounding errors do not build up and frame 2 is at
      // exactly the 0.2 that the scripts name.
      const double now = i * 0.1;
      // Feeding comes before BeginFrame, so a step is visible in the frame whose time made it due.
      player.Feed(now);
      engine::Input::BeginFrame();
      seen.push_back({now, engine::Input::pointerEvents(), engine::Input::GetKeyDown(KeyCode::Back),
                      engine::Input::GetKeyUp(KeyCode::Back)});
    }
    done = player.done();
    failures = player.failures();
    return seen;
  }

  bool done = false;
  int failures = 0;
};

using PointerKind = engine::PointerEvent::Kind;

TEST_F(InputScriptPlay, EventsOfTheSameMomentLandInFramesOfTheirOwnScaledToTheScreen) {
  // Script points are given for a 1080 x 1920 screen. This one is half as large each way, so 540
  // 960 must arrive as 270, 480.
  engine::Screen::SetSize(540, 960);
  // All four events are due at 0.2 s, in frame 2, but each waits for the one before: press in
  // frame 2, drag in 3, release in 4, key down in 5 and key up in 6.
  const auto frames = Play("0.2 press 540 960\n0.2 drag 540 700\n0.2 release 1080 0\n0.2 key back\n", {}, 8);
  ASSERT_TRUE(done);
  for (int i : {0, 1}) EXPECT_TRUE(frames[i].pointers.empty()) << "nothing before 0.2 s";
  ASSERT_EQ(frames[2].pointers.size(), 1u);
  EXPECT_EQ(frames[2].pointers[0].kind, PointerKind::Down);
  EXPECT_EQ(frames[2].pointers[0].position, (Vector2{270, 480}));
  EXPECT_EQ(frames[2].pointers[0].pointerId, engine::Input::kMousePointerId);
  ASSERT_EQ(frames[3].pointers.size(), 1u);
  EXPECT_EQ(frames[3].pointers[0].kind, PointerKind::Move);
  EXPECT_EQ(frames[3].pointers[0].position, (Vector2{270, 350}));
  ASSERT_EQ(frames[4].pointers.size(), 1u);
  EXPECT_EQ(frames[4].pointers[0].kind, PointerKind::Up);
  EXPECT_EQ(frames[4].pointers[0].position, (Vector2{540, 0}));
  EXPECT_TRUE(frames[5].backDown);
  EXPECT_FALSE(frames[5].backUp);
  EXPECT_TRUE(frames[6].backUp) << "the key goes up in the next frame";
}

TEST_F(InputScriptPlay, TapsAndSwipesGoWhereTheirTargetsAreWhenTheyAreDue) {
  // Counts the lookups of tap targets. Two taps must give 2: one lookup each, with the release
  // reusing the point of the press.
  int asked = 0;
  engine::InputScriptTargets targets;
  // No point means the target is not there now. The player then logs the script line, counts a
  // failure and goes on with the next event.
  targets.tapPoint = [&](std::string_view name) -> std::optional<Vector2> {
    ++asked;
    if (name == "Play") return Vector2{500, 300};
    return std::nullopt;
  };
  targets.swipePoint = [](std::string_view target) -> std::optional<Vector2> {
    if (target == "car 3") return Vector2{400, 900};
    return std::nullopt;
  };
  const auto frames = Play("0.1 tap Play\n0.1 tap Settings\n0.1 swipe car 3 Up\n0.1 swipe car 4 Left\n", targets, 9);
  EXPECT_TRUE(done);
  EXPECT_EQ(failures, 2) << "Settings and car 4 are not there";
  EXPECT_TRUE(engine::Log::ContainsSubstring("[InputScript] line 2 not played: nothing named \"Settings\" to tap"));
  EXPECT_TRUE(engine::Log::ContainsSubstring("[InputScript] line 4 not played: no \"car 4\" on screen to swipe"));
  EXPECT_EQ(asked, 2);
  std::vector<std::pair<PointerKind, Vector2>> fed;
  for (const Frame& frame : frames) {
    // Two steps in one frame would hide the state between them from code that looks once a frame.
    EXPECT_LE(frame.pointers.size(), 1u) << "one step a frame, at " << frame.time;
    for (const auto& e : frame.pointers) fed.emplace_back(e.kind, e.position);
  }
  // The swipe starts at its target, moves 100 px twice and is released where the second move
  // ended: y goes 900, 1000, 1100, 1100.
  const std::vector<std::pair<PointerKind, Vector2>> expected{
      {PointerKind::Down, {500, 300}}, {PointerKind::Up, {500, 300}},   // the tap
      {PointerKind::Down, {400, 900}}, {PointerKind::Move, {400, 1000}},  // the swipe: 200 px up
      {PointerKind::Move, {400, 1100}}, {PointerKind::Up, {400, 1100}},
  };
  EXPECT_EQ(fed, expected);
}

}  // namespace
}  // namespace enginetest
