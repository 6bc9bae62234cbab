// Keys, the back key and pointers per frame; multi-touch; SDL events turned into input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/ui/pointer_events.h"
#include "support/ui_fixture.h"

namespace enginetest {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

class InputTest : public UIFixture {};

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  // Fed input is checked after a Frame call, since the down and up answers belong to a single
  // frame.
  Input::FeedKey(KeyCode::A, true);
  world.Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  world.Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  Input::FeedKey(KeyCode::A, false);
  world.Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  world.Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
}

TEST_F(InputTest, EscapeAndTheDeviceBackButtonAreBothTheBackKey) {
  Input::FeedKey(KeyCode::Escape, true);
  world.Frame();
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Input::FeedKey(KeyCode::Escape, false);
  // Escape goes up and Back goes down in the same frame. The back key reports a new press, while
  // Escape's own state stays separate.
  Input::FeedKey(KeyCode::Back, true);
  world.Frame();
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  world.Frame();
  EXPECT_FALSE(Input::GetBackKeyDown());
  // Back was never released, so it still counts as held although its down frame is over.
  EXPECT_TRUE(Input::GetKey(KeyCode::Back));
}

TEST_F(InputTest, PointerPressDragAndReleaseOverFrames) {
  Input::FeedPointerDown({100, 200});
  world.Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  // The primary pointer also answers as mouse button 0, and the other buttons stay untouched.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::pointerPosition(), Vector2(100, 200));

  Input::FeedPointerMove({130, 200});
  // Moves within one frame add up: from (100, 200) to (160, 240) the delta is (60, 40), not just
  // the last move's (30, 40).
  Input::FeedPointerMove({160, 240});
  world.Frame();
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_EQ(Input::pointerDelta(), Vector2(60, 40));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(160, 240, 0));

  // A frame without a move brings the delta back to zero instead of repeating the last one.
  world.Frame();
  EXPECT_EQ(Input::pointerDelta(), Vector2(0, 0));
  // The release carries its own position, which the pointer takes over without a move being fed
  // first.
  Input::FeedPointerUp({170, 250});
  world.Frame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::pointerPosition(), Vector2(170, 250));
  world.Frame();
  EXPECT_FALSE(Input::GetPointerUp());
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
  Input::FeedPointerDown({10, 10});
  Input::FeedPointerUp({10, 10});
  world.Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerUp());
  // By the end of the frame the pointer is up, so it does not count as held; the two events are
  // still kept apart for code that reads the list.
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Input::pointerEvents().size(), 2u);
}

TEST_F(InputTest, TouchesHavePhasesAndTheFirstFingerIsThePrimaryPointer) {
  Input::FeedPointerDown({100, 100}, 0);
  Input::FeedPointerDown({500, 500}, 1);
  world.Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::pointerPosition(), Vector2(100, 100));

  Input::FeedPointerMove({520, 500}, 1);
  // The lifted finger stays in the list for this frame with phase Ended, so finger 1 is still at
  // index 1. One frame later it is gone and finger 1 moves to index 0, so an index does not
  // identify a finger across frames.
  Input::FeedPointerUp({100, 100}, 0);
  world.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(20, 0));
  EXPECT_TRUE(Input::GetPointerUp());
  world.Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetPointer());  // the second finger does not become primary
  // Valid indexes run from 0 to touchCount() - 1; with one touch left, index 1 throws.
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, WithMultiTouchOffASecondFingerIsIgnoredUntilLifted) {
  Input::SetMultiTouchEnabled(false);
  Input::FeedPointerDown({100, 100}, 0);
  Input::FeedPointerDown({500, 500}, 1);
  // The ignored finger's moves are dropped along with its press, so the frame holds finger 0's
  // press and nothing else.
  Input::FeedPointerMove({510, 500}, 1);
  world.Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::pointerEvents().size(), 1u);
  Input::FeedPointerUp({100, 100}, 0);
  // This lift makes no event, which leaves finger 0's release as the only one, but it does end the
  // ignoring of finger 1.
  Input::FeedPointerUp({510, 500}, 1);
  world.Frame();
  EXPECT_EQ(Input::pointerEvents().size(), 1u);
  Input::FeedPointerDown({300, 300}, 1);  // a new press of that finger counts
  world.Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  // A finger with id 1 can be the primary pointer too, provided it presses while no other finger
  // is down.
  EXPECT_EQ(Input::pointerPosition(), Vector2(300, 300));
}

TEST_F(InputTest, TwoFingersClickTwoButtonsAtOnceWithMultiTouchOn) {
  MakeButton("Left", {-300, 0}, {200, 200});
  MakeButton("Right", {300, 0}, {200, 200});
  // The presses land on the button centres: with the middle of the screen at (540, 960), an offset
  // of -300 gives x = 240 and +300 gives 840.
  Input::FeedPointerDown({240, 960}, 0);
  Input::FeedPointerDown({840, 960}, 1);
  world.Frame();
  // Released in the opposite order to the presses, which shows that clicks follow the releases.
  Input::FeedPointerUp({840, 960}, 1);
  Input::FeedPointerUp({240, 960}, 0);
  world.Frame();
  EXPECT_THAT(TakeClicks(), ::testing::ElementsAre("Right", "Left"));
}

TEST_F(InputTest, DragCallbacksStartPastTheThresholdAndCarryTheDelta) {
  auto pad = MakeRect("Pad", {0, 0}, {600, 600});
  pad->gameObject().AddComponent<engine::Image>();
  auto events = pad->gameObject().AddComponent<engine::PointerEvents>();
  std::vector<std::string> seen;
  events->onPointerDown = [&](engine::PointerEventData& e) { seen.push_back("down " + std::to_string(int(e.position.x))); };
  events->onBeginDrag = [&](engine::PointerEventData&) { seen.push_back("begin"); };
  events->onDrag = [&](engine::PointerEventData& e) { seen.push_back("drag " + std::to_string(int(e.delta.x))); };
  events->onEndDrag = [&](engine::PointerEventData&) { seen.push_back("end"); };
  events->onPointerUp = [&](engine::PointerEventData&) { seen.push_back("up"); };
  Input::FeedPointerDown({500, 960});
  Input::FeedPointerMove({505, 960});  // under the 10-pixel threshold
  world.Frame();
  // 30 pixels from the press, so the drag begins. Its first delta counts from the last position,
  // 530 - 505 = 25, and not from the press.
  Input::FeedPointerMove({530, 960});
  world.Frame();
  // No move is fed before the release, so the way from 530 to 560 arrives as a last drag of 30,
  // ahead of the up and end callbacks.
  Input::FeedPointerUp({560, 960});
  world.Frame();
  EXPECT_THAT(seen, ::testing::ElementsAre("down 500", "begin", "drag 25", "drag 30", "up", "end"));
}

// Builds a keyboard event from a zeroed SDL_Event. A repeat other than 0 marks a press that the
// system generates while the key is held down.
SDL_Event Key(Uint32 type, SDL_Keycode key, int repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}

TEST_F(InputTest, SdlKeysMapToGameKeys) {
  // A key without a counterpart in the game gives nullopt, as F5 does here.
  const std::pair<SDL_Keycode, std::optional<KeyCode>> cases[] = {
      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Back}, {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},           {SDLK_7, KeyCode::Alpha7},     {SDLK_F5, std::nullopt}};
  for (const auto& [sdl, key] : cases) EXPECT_EQ(engine::KeyFromSdl(sdl), key) << sdl;

  EXPECT_TRUE(engine::FeedSdlEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK), 1080, 1920));
  // The result tells whether the event was taken as input; a repeat is turned down, so holding the
  // key does not press it again.
  EXPECT_FALSE(engine::FeedSdlEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK, 1), 1080, 1920));  // key repeat
  world.Frame();
  EXPECT_TRUE(Input::GetBackKeyDown());
}

TEST_F(InputTest, SdlPointerPositionsBecomeScreenPixelsFromTheBottom) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 100;
  // SDL counts y from the top of the window and the engine from the bottom: 1920 - 20 = 1900.
  press.button.y = 20;  // near the top of the window
  SDL_Event synthetic = press;
  // SDL marks the mouse events it makes out of touches with this id. Taking them as well would
  // count one finger twice.
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  // SDL's finger ids can be any number; the engine hands out small ones of its own, so this finger
  // is reported as pointer 0.
  finger.tfinger.fingerId = 987654321;
  // Finger positions are fractions of the window: 0.25 * 1080 = 270, and 0.75 from the top is 1920
  // - 1440 = 480 from the bottom.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  EXPECT_TRUE(engine::FeedSdlEvent(press, 1080, 1920));
  EXPECT_FALSE(engine::FeedSdlEvent(synthetic, 1080, 1920));
  EXPECT_TRUE(engine::FeedSdlEvent(finger, 1080, 1920));
  world.Frame();
  const auto& events = Input::pointerEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].position, Vector2(100, 1900));
  EXPECT_EQ(events[1].pointerId, 0);
  EXPECT_EQ(events[1].position, Vector2(270, 480));

  finger.type = SDL_FINGERUP;
  EXPECT_TRUE(engine::FeedSdlEvent(finger, 1080, 1920));
  // The first release ended this finger's press, so a second one has nothing to belong to and is
  // refused.
  EXPECT_FALSE(engine::FeedSdlEvent(finger, 1080, 1920));  // lifted already
}

}  // namespace
}  // namespace enginetest
