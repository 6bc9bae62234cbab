// Routines: each kind of wait, nesting, and the routine's death with its host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/test_routines.h"
#include "support/world_fixture.h"

namespace enginetest {
namespace {

using engine::NextFrame;
using engine::Routine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs small coroutines on a host component and compares what they record with the expected order
// and frame. The routines append to an event list passed by pointer, so the list must outlive
// them; this helper adds the frame number, so "child end@2" tells both what ran and when. Tests
// start a routine, advance the world frame by frame, and call Take() to read the events so far and
// empty the list for the next phase. Whatever a routine does before its first wait happens inside
// StartRoutine, so it carries frame 0 if no frame has run yet.
std::string At(const char* label) { return std::string(label) + "@" + std::to_string(engine::Time::frameCount()); }

// With 0 frames the loop never waits, and the child ends inside the call that started it.
Routine Child(Events* events, int frames) {
  events->push_back(At("child start"));
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  events->push_back(At("child end"));
}

Routine Parent(Events* events, int child_frames) {
  events->push_back(At("parent start"));
  // Awaiting a routine starts it right away and holds the parent until it ends. The wait further
  // down then puts "parent end" one frame after "parent resumed".
  co_await Child(events, child_frames);
  events->push_back(At("parent resumed"));
  co_await NextFrame{};
  events->push_back(At("parent end"));
}

// Has no wait of its own after the child, so it ends in the same frame as the child.
Routine Middle(Events* events) {
  events->push_back(At("middle start"));
  co_await Child(events, 1);
  events->push_back(At("middle end"));
}

Routine Outer(Events* events) {
  co_await Middle(events);
  events->push_back(At("outer end"));
}

// Covers both places an exception can come from: the first run inside StartRoutine, or a later
// resume during a frame.
Routine Throwing(Events* events, bool before_first_wait) {
  if (before_first_wait) throw std::runtime_error("boom at once");
  co_await NextFrame{};
  events->push_back("about to throw");
  throw std::runtime_error("boom");
}

Routine StopsItself(engine::Ref<Bare> host, Events* events) {
  // Called while this very routine is running. The body still goes on to its next co_await, and
  // only then is it never resumed, so the last event must not appear.
  host->StopAllRoutines();
  events->push_back("stopped itself");
  co_await NextFrame{};
  events->push_back("resumed after stopping itself");
}

class Routines : public WorldFixture {
 protected:
  // 0.125 has an exact binary form, so sums of frames reach 0.25 or 0.5 without rounding and a
  // wait ends on a predictable frame.
  Routines() { clock().SetFrameSeconds(0.125); }
  engine::Ref<Bare> host = Make("Host")->AddComponent<Bare>();
};

TEST_F(Routines, EachWaitResumesWhenDue) {
  struct Case {
    const char* name;
    std::function<Routine(Events*)> make;
    Events expected;  // frame numbers of the start and of each of three resumes
  };
  const Case cases[] = {
      {"next frame", [](Events* e) { return RecordFrames(e, "r", NextFrame{}, 3); }, {"r@0", "r@1", "r@2", "r@3"}},
      {"seconds", [](Events* e) { return RecordFrames(e, "r", engine::WaitForSeconds{0.25f}, 3); },
       {"r@0", "r@2", "r@4", "r@6"}},
      {"zero seconds", [](Events* e) { return RecordFrames(e, "r", engine::WaitForSeconds{0}, 3); },
       {"r@0", "r@1", "r@2", "r@3"}},
      {"end of frame", [](Events* e) { return RecordFrames(e, "r", engine::WaitForEndOfFrame{}, 3); },
       {"r@0", "r@1", "r@2", "r@3"}},
      {"true condition", [](Events* e) { return RecordFrames(e, "r", engine::WaitUntil{[] { return true; }}, 3); },
       {"r@0", "r@1", "r@2", "r@3"}},
  };
  for (const Case& c : cases) {
    Events seen;
    // A world per case starts the frame count at 0 again. It is declared after the event list and
    // so destroyed before it, which keeps the routines' pointer valid to the end.
    engine::World local(std::make_unique<engine::SimulatedClock>(0.125));
    auto local_host = local.CreateGameObject("Host")->AddComponent<Bare>();
    local_host->StartRoutine(c.make(&seen));
    // The slowest case waits 0.25 s, or two frames, three times and is done in frame 6. The zero
    // wait and the condition that is already true still take one frame each, as no wait is
    // skipped.
    local.RunFrames(8);
    EXPECT_EQ(seen, c.expected) << c.name;
  }
}

TEST_F(Routines, RunsAtOnceUpToTheFirstWait) {
  host->StartRoutine(RecordFrames(&events, "r", NextFrame{}, 1));
  EXPECT_THAT(Take(), ElementsAre("r@0"));
}

TEST_F(Routines, ConditionsAreCheckedEveryFrame) {
  bool flag = false;
  host->StartRoutine(RecordAfter(&events, "until", engine::WaitUntil{[&] { return flag; }}));
  host->StartRoutine(RecordAfter(&events, "while", engine::WaitWhile{[&] { return !flag; }}));
  world.RunFrames(3);
  EXPECT_THAT(Take(), IsEmpty());
  // Changed between frames, so nothing happens until the next frame checks the conditions. Both
  // routines then resume, in the order they were started.
  flag = true;
  world.Frame();
  EXPECT_THAT(Take(), ElementsAre("until", "while"));
}

TEST_F(Routines, SecondsAreGameTime) {
  struct Case {
    float time_scale;
    int frames;  // until a 0.5 s wait ends; 0: never within 40 frames
  };
  const Case cases[] = {{1.0f, 4}, {0.5f, 8}, {2.0f, 2}, {0.0f, 0}};
  for (const Case& c : cases) {
    world.SetTimeScale(c.time_scale);
    host->StartRoutine(RecordAfter(&events, "done", engine::WaitForSeconds{0.5f}));
    int frames = 0;
    // A frame adds 0.125 s times the scale, so 0.5 s takes 4 frames at 1, 8 at 0.5 and 2 at 2. At
    // scale 0 game time stands still, and the limit of 40 ends the loop.
    while (events.empty() && frames < 40) {
      world.Frame();
      ++frames;
    }
    EXPECT_EQ(events.empty() ? 0 : frames, c.frames) << "time scale " << c.time_scale;
    // Clears away a routine that is still waiting, so it can't record into the following case.
    host->StopAllRoutines();
    Take();
  }
}

TEST_F(Routines, AwaitedOperationResumesTheFrameItCompletes) {
  auto later = std::make_shared<engine::AsyncOperation>();
  auto posted = std::make_shared<engine::AsyncOperation>();
  auto failed = std::make_shared<engine::AsyncOperation>();
  auto already = std::make_shared<engine::AsyncOperation>();
  // Complete before anyone waits for it; the routine still resumes a frame later, in frame 1, and
  // not at once.
  already->Complete();
  host->StartRoutine(RecordFrames(&events, "later", later, 1));
  host->StartRoutine(RecordFrames(&events, "posted", posted, 1));
  host->StartRoutine(RecordFrames(&events, "failed", failed, 1));
  host->StartRoutine(RecordFrames(&events, "already", already, 1));
  // Drops the four entries recorded at the start, so that only the resumes are compared.
  Take();
  world.RunFrames(2);
  later->Complete();  // between frames 2 and 3
  // Posted work runs early enough in the frame for a routine waiting on it to resume in that same
  // frame.
  world.PostToMainThread([posted] { posted->Complete(); });  // step 2 of frame 3
  // A failure ends the wait just as completion does, so a routine that cares has to look at the
  // operation itself.
  failed->Fail("no network");
  world.RunFrames(2);
  EXPECT_THAT(Take(), ElementsAre("already@1", "later@3", "posted@3", "failed@3"));
}

TEST_F(Routines, ParentResumesInTheFrameItsChildEnds) {
  host->StartRoutine(Parent(&events, 2));
  // The child's two waits end in frame 2, where the parent also resumes, and the parent's own wait
  // ends in frame 3.
  world.RunFrames(4);
  EXPECT_THAT(Take(), ElementsAre("parent start@0", "child start@0", "child end@2", "parent resumed@2",
                                    "parent end@3"));
}

TEST_F(Routines, ChildThatNeverWaitsLetsTheParentGoOnAtOnce) {
  host->StartRoutine(Parent(&events, 0));
  EXPECT_THAT(Take(), ElementsAre("parent start@0", "child start@0", "child end@0", "parent resumed@0"));
  world.Frame();
  EXPECT_THAT(Take(), ElementsAre("parent end@1"));
}

TEST_F(Routines, NestingGoesSeveralLevelsDeep) {
  host->StartRoutine(Outer(&events));
  // The single wait is in the innermost routine. When it ends in frame 1 all three levels finish
  // there, with no extra frame per level.
  world.RunFrames(3);
  EXPECT_THAT(Take(), ElementsAre("middle start@0", "child start@0", "child end@1", "middle end@1", "outer end@1"));
}

TEST_F(Routines, RoutineDiesWithItsHost) {
  struct Case {
    const char* name;
    std::function<void(engine::World&, engine::Component&)> end;
  };
  const Case cases[] = {
      {"object destroyed", [](engine::World& w, engine::Component& r) { w.Destroy(r.gameObject()); }},
      {"object destroyed at once", [](engine::World& w, engine::Component& r) { w.DestroyImmediate(r.gameObject()); }},
      {"host destroyed at once", [](engine::World& w, engine::Component& r) { w.DestroyImmediate(r); }},
      {"object switched off", [](engine::World&, engine::Component& r) { r.gameObject().SetActive(false); }},
      {"parent switched off",
       [](engine::World&, engine::Component& r) { r.transform().parent()->gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    auto parent = Make("Parent");
    auto local_host = Make("Local", &parent->transform())->AddComponent<Bare>();
    // Both would run for 100 frames, so neither can end by itself here. The second is stopped
    // while its child is waiting, so the whole chain must go and not just the outer routine.
    auto plain = local_host->StartRoutine(RecordFrames(&events, "plain", NextFrame{}, 100));
    auto nested = local_host->StartRoutine(Parent(&events, 100));
    world.Frame();
    Take();
    c.end(world, *local_host);
    // Gives the deferred Destroy a frame to act; whatever is still recorded meanwhile is thrown
    // away.
    world.Frame();
    Take();
    EXPECT_FALSE(plain.IsRunning()) << c.name;
    EXPECT_FALSE(nested.IsRunning()) << c.name;
    parent->SetActive(true);
    // The reference tests false once the component is destroyed, so it may be used only in the
    // cases that merely switched something off.
    if (local_host) local_host->gameObject().SetActive(true);
    world.RunFrames(3);
    EXPECT_THAT(Take(), IsEmpty()) << c.name;  // switching back on does not revive it
    world.DestroyImmediate(*parent);
  }
  // Also counts what the scheduler holds, since a handle that reports "not running" wouldn't show
  // an entry left behind.
  EXPECT_EQ(world.scheduler().RoutineCount(), 0u);
}

TEST_F(Routines, DisablingTheHostComponentKeepsItsRoutines) {
  // routines stop with the host's object, not with the component's enabled flag
  auto routine = host->StartRoutine(RecordFrames(&events, "r", NextFrame{}, 2));
  host->SetEnabled(false);
  world.RunFrames(2);
  EXPECT_THAT(Take(), ElementsAre("r@0", "r@1", "r@2"));
  EXPECT_FALSE(routine.IsRunning());
}

TEST_F(Routines, RoutineOnAnInactiveHostDoesNotStart) {
  host->gameObject().SetActive(false);
  // Not even the part before the first wait runs: the handle is returned already stopped, and a
  // log entry is the only trace.
  auto routine = host->StartRoutine(RecordFrames(&events, "r", NextFrame{}, 1));
  EXPECT_FALSE(routine.IsRunning());
  world.Frame();
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_TRUE(Logged("Routine not started: its host enginetest::Bare is switched off or destroyed"));
}

TEST_F(Routines, StopRoutineAndStopAllRoutines) {
  // A second host, so that stopping all routines of the first can be seen to leave this one's
  // alone.
  auto other = Make("Other")->AddComponent<Bare>();
  auto a = host->StartRoutine(RecordFrames(&events, "a", NextFrame{}, 10));
  auto b = host->StartRoutine(RecordFrames(&events, "b", NextFrame{}, 10));
  auto c = other->StartRoutine(RecordFrames(&events, "c", NextFrame{}, 10));
  world.Frame();
  Take();

  host->StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  host->StopRoutine(a);  // twice is harmless
  world.Frame();
  EXPECT_THAT(Take(), ElementsAre("b@2", "c@2"));

  host->StopAllRoutines();
  world.Frame();
  EXPECT_THAT(Take(), ElementsAre("c@3"));
  EXPECT_FALSE(b.IsRunning());
  EXPECT_TRUE(c.IsRunning());
}

TEST_F(Routines, RoutineMayStopItself) {
  auto routine = host->StartRoutine(StopsItself(host, &events));
  // The routine stopped itself during its first run, before StartRoutine returned, so the handle
  // must not report it as running afterwards.
  EXPECT_FALSE(routine.IsRunning());
  world.RunFrames(2);
  EXPECT_THAT(Take(), ElementsAre("stopped itself"));
}

TEST_F(Routines, ExceptionIsLoggedAndTheFrameGoesOn) {
  // The exception is caught and logged inside StartRoutine and doesn't reach the caller.
  auto before = host->StartRoutine(Throwing(&events, true));
  EXPECT_FALSE(before.IsRunning());
  EXPECT_TRUE(Logged("Exception in routine: boom at once"));

  auto later = host->StartRoutine(Throwing(&events, false));
  // Started after the failing routine and due in the same frame, so it would be skipped if the
  // exception broke off the resuming.
  host->StartRoutine(RecordFrames(&events, "next", NextFrame{}, 1));
  auto other = MakeRecorded("Other");
  // Empties the list of everything recorded while setting up, so the comparison sees only the
  // failing frame.
  Take();
  world.Frame();
  EXPECT_TRUE(Logged("Exception in routine: boom"));
  EXPECT_FALSE(later.IsRunning());
  // the routine after the failing one still resumes, and the frame runs to its end
  EXPECT_THAT(Take(), ::testing::IsSupersetOf({"about to throw", "next@1", "Other.Update", "Other.LateUpdate"}));
}

}  // namespace
}  // namespace enginetest
