// Timed calls by method name, and messages to every component of an object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks calls scheduled by method name on simulated game time, and messages sent by name to the
// components of an object. TimedCalls steps frames of 0.125 s, so a delay maps to a known frame
// number. Its recorder notes the world's frame count at each Ping, and PingFrames() clears those
// notes, steps the world and returns the new ones. Handlers registered through Method() also log
// to the shared events, which Take() returns and empties; the Messages tests rely on that log
// alone.
class TimedCalls : public WorldFixture {
 protected:
  TimedCalls() {
    clock().SetFrameSeconds(0.125);
    target->Method("Ping", [this](Recorder& r) { calls.push_back(r.world().frameCount()); });
    target->Method("Pong");
  }
  // Runs frames and returns the frames in which Ping ran.
  std::vector<std::uint64_t> PingFrames(int frames) {
    // Drops earlier hits only. The numbers returned are still the world's own frame counts, not
    // offsets from this call.
    calls.clear();
    world.RunFrames(frames);
    return calls;
  }

  // Initialised after the WorldFixture base and before the constructor body, so the world already
  // exists here and the body can register methods on the result.
  engine::Ref<Recorder> target = MakeRecorded("T");
  std::vector<std::uint64_t> calls;
};

TEST_F(TimedCalls, InvokeAndInvokeRepeatingRunOnGameTime) {
  struct Case {
    const char* name;
    float delay, repeat;  // seconds; repeat 0: Invoke
    std::vector<std::uint64_t> frames;  // in the first 12 frames
  };
  // A call runs in the first frame whose time reaches its delay: 0.5 / 0.125 gives frame 4, and a
  // zero delay gives frame 1, not the Invoke call itself. Repeating at 0.25 then every 0.5 gives
  // frames 2, 6 and 10; the next, 14, lies beyond the 12 stepped.
  const Case cases[] = {
      {"invoke", 0.5f, 0, {4}},
      {"invoke at once", 0, 0, {1}},
      {"repeating", 0.25f, 0.5f, {2, 6, 10}},
      {"repeating every frame", 0, 0.125f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    // A new world per case starts its frame count afresh, so the expected frames can be written as
    // absolute numbers.
    engine::World local(std::make_unique<engine::SimulatedClock>(0.125));
    std::vector<std::uint64_t> seen;
    auto host = local.CreateGameObject("Host")->AddComponent<Bare>();
    host->RegisterMethod("Ping", [&] { seen.push_back(local.frameCount()); });
    if (c.repeat > 0)
      host->InvokeRepeating("Ping", c.delay, c.repeat);
    else
      host->Invoke("Ping", c.delay);
    EXPECT_TRUE(host->IsInvoking("Ping")) << c.name;
    local.RunFrames(12);
    EXPECT_EQ(seen, c.frames) << c.name;
    // A single call is forgotten once it has run, while a repeating one stays scheduled.
    EXPECT_EQ(host->IsInvoking("Ping"), c.repeat > 0) << c.name;
  }
}

TEST_F(TimedCalls, CancelByNameOrAll) {
  target->InvokeRepeating("Ping", 0, 0.125f);
  target->InvokeRepeating("Pong", 0, 0.125f);
  EXPECT_TRUE(target->IsInvoking());
  target->CancelInvoke("Ping");
  EXPECT_FALSE(target->IsInvoking("Ping"));
  EXPECT_TRUE(target->IsInvoking("Pong"));
  EXPECT_TRUE(target->IsInvoking());
  // These two frames also produce the two Pong entries checked next, which shows that cancelling
  // one name leaves the other running.
  EXPECT_THAT(PingFrames(2), IsEmpty());
  EXPECT_THAT(Take({"Pong"}), ElementsAre("T.Pong", "T.Pong"));

  target->CancelInvoke();
  EXPECT_FALSE(target->IsInvoking());
  world.RunFrames(2);
  EXPECT_THAT(Take({"Pong"}), IsEmpty());
}

TEST_F(TimedCalls, CancelOnlyTouchesItsOwnComponent) {
  auto other = MakeRecorded("O");
  other->Method("Ping");
  target->Invoke("Ping", 0.25f);
  other->Invoke("Ping", 0.25f);
  // Cancels everything on this component, yet the call of the same name on target must remain.
  other->CancelInvoke();
  EXPECT_TRUE(target->IsInvoking("Ping"));
  // 0.25 / 0.125 puts the call in frame 2; the third frame shows that it doesn't repeat.
  EXPECT_THAT(PingFrames(3), ElementsAre(2));
  EXPECT_THAT(Take({"Ping"}), ElementsAre("T.Ping"));
}

TEST_F(TimedCalls, MethodMayInvokeItselfAgain) {
  // Schedules the same name from within its own call, so finishing the current call must not
  // remove the new entry. The delay counts from the running frame: 1 + 0.25 / 0.125 = 3.
  target->Method("Again", [](Recorder& r) { r.Invoke("Again", 0.25f); });
  target->Invoke("Again", 0);
  world.RunFrames(5);
  EXPECT_THAT(Take({"Again"}), ElementsAre("T.Again", "T.Again", "T.Again"));  // frames 1, 3, 5
}

TEST_F(TimedCalls, StopWhenTheComponentIsDestroyed) {
  struct Case {
    const char* name;
    std::function<void(engine::World&, Recorder&)> destroy;
  };
  const Case cases[] = {
      {"object deferred", [](engine::World& w, Recorder& r) { w.Destroy(r.gameObject()); }},
      {"object immediate", [](engine::World& w, Recorder& r) { w.DestroyImmediate(r.gameObject()); }},
      {"component deferred", [](engine::World& w, Recorder& r) { w.Destroy(static_cast<engine::Component&>(r)); }},
      {"component immediate",
       [](engine::World& w, Recorder& r) { w.DestroyImmediate(static_cast<engine::Component&>(r)); }},
  };
  for (const Case& c : cases) {
    int pings = 0;
    auto victim = MakeRecorded("V");
    victim->Method("Ping", [&](Recorder&) { ++pings; });
    // First due two frames from now, which leaves time for a deferred destroy to take effect
    // before any Ping could run.
    victim->InvokeRepeating("Ping", 0.25f, 0.125f);
    c.destroy(world, *victim);
    world.RunFrames(4);
    EXPECT_EQ(pings, 0) << c.name;
    EXPECT_FALSE(victim) << c.name;
  }
}

TEST_F(TimedCalls, UnknownMethodIsLogged) {
  target->Invoke("Missing", 0);
  world.Frame();
  EXPECT_TRUE(Logged("Trying to Invoke method: enginetest::Recorder.Missing couldn't be called."));
  // The failed call is dropped after it is logged, not kept for another try.
  EXPECT_FALSE(target->IsInvoking());
}

class Messages : public WorldFixture {};

TEST_F(Messages, SendMessageReachesEveryComponentThatRegisteredTheName) {
  auto object = Make("Car");
  auto first = Record(*object, "First");
  auto second = Record(*object, "Second");
  auto deaf = Record(*object, "Deaf");
  first->Method("OnHit");
  second->Method("OnHit");
  deaf->Method("OnOther");
  // Clears what creating the components logged, since the next Take() is unfiltered and must show
  // the message alone.
  Take();

  // The result tells whether some component had the name registered; receivers are called in the
  // order they were added.
  EXPECT_TRUE(object->SendMessage("OnHit"));
  EXPECT_THAT(Take(), ElementsAre("First.OnHit", "Second.OnHit"));
  EXPECT_FALSE(object->SendMessage("Nobody"));

  world.DestroyImmediate(static_cast<engine::Component&>(*first));
  EXPECT_TRUE(object->SendMessage("OnHit"));
  EXPECT_THAT(Take({"OnHit"}), ElementsAre("Second.OnHit"));
}

TEST_F(Messages, ReceiverMayDestroyTheOthers) {
  auto object = Make("Car");
  auto first = Record(*object, "First");
  auto second = Record(*object, "Second");
  // Destroys a later receiver while the message is still being delivered. Second has registered
  // the name too, so delivery must notice that it is gone before reaching it.
  first->Method("OnHit", [&](Recorder& r) { r.world().DestroyImmediate(static_cast<engine::Component&>(*second)); });
  second->Method("OnHit");
  Take();
  object->SendMessage("OnHit");
  EXPECT_THAT(Take({"OnHit"}), ElementsAre("First.OnHit"));
}

}  // namespace
}  // namespace enginetest
