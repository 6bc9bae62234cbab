// The fixed order of one frame, steps 1 to 9.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_routines.h"
#include "support/world_fixture.h"

namespace enginetest {
namespace {

using engine::FramePhase;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class FrameOrder : public WorldFixture {};

// Hooks, routines, posted work and recorded components all write to the one events list, so its
// order shows how the steps interleave. The first frame gets both objects past Start, and its
// events are dropped by Take. Then one piece of work of each sort is made due, and the second
// frame is compared in full.
TEST_F(FrameOrder, OneFrameRunsEveryStepInOrder) {
  clock().SetFrameSeconds(0.02);  // one 50 Hz fixed step per frame
  auto* log = &events;
  const std::pair<FramePhase, const char*> hooks[] = {
      {FramePhase::Input, "1 input"},         {FramePhase::FixedStep, "4 fixed step"},
      {FramePhase::Physics, "4 physics"},     {FramePhase::Tweens, "7 tweens"},
      {FramePhase::Animators, "7 animators"}, {FramePhase::UILayout, "7 ui layout"},
      {FramePhase::Render, "8 render"},       {FramePhase::EndOfFrame, "9 end of frame hook"}};
  // The init-capture gives each hook its own copy of the label pointer, as the binding ends with
  // its loop pass while the hook stays with the world.
  for (const auto& [phase, label] : hooks) world.AddPhaseHook(phase, [log, label = label] { log->push_back(label); });
  // The scene is built inside the frame under test. Loaded therefore wakes in step 3, misses that
  // frame's FixedUpdate, and still gets Start and its first Update.
  world.RegisterScene("Next", [this](engine::World&) {
    events.push_back("3 scene built");
    MakeRecorded("Loaded");
  });

  // Main is created before Victim, and the expected list relies on that: Main comes first in
  // FixedUpdate, Update and LateUpdate.
  auto main = MakeRecorded("Main");
  auto victim = MakeRecorded("Victim");
  world.Frame();  // both start here
  Take();

  // Everything below comes due in the next frame.
  main->Method("Ping");
  // The delay is shorter than the 0.02 s frame, so the call falls due in the very next frame,
  // after the Update calls and before the routines.
  main->Invoke("Ping", 0.01f);
  // The posted work completes this operation in step 2, so the routine waiting on it can go on in
  // step 6 of the same frame. The lambda shares ownership of it.
  auto operation = std::make_shared<engine::AsyncOperation>();
  world.PostToMainThread([log, operation] {
    log->push_back("2 posted work");
    operation->Complete();
  });
  world.LoadSceneAsync("Next", engine::LoadSceneMode::Additive);
  // The five routines for step 6 are expected in the order they were started, whatever they wait
  // for. Even the conditions that already hold, until true and while false, must not log at once:
  // that would put their labels ahead of "1 input".
  main->StartRoutine(RecordAfter(log, "6 routine next frame", engine::NextFrame{}));
  main->StartRoutine(RecordAfter(log, "6 routine seconds", engine::WaitForSeconds{0.01f}));
  main->StartRoutine(RecordAfter(log, "6 routine until", engine::WaitUntil{[] { return true; }}));
  main->StartRoutine(RecordAfter(log, "6 routine while", engine::WaitWhile{[] { return false; }}));
  main->StartRoutine(RecordAfter(log, "6 routine operation", operation));
  // Goes on after rendering, but before the hook of the EndOfFrame phase.
  main->StartRoutine(RecordAfter(log, "9 routine end of frame", engine::WaitForEndOfFrame{}));
  // Destroy only marks the object. Victim still gets its three phase calls, and its OnDisable and
  // OnDestroy come last, after the end of frame hook.
  world.Destroy(victim->gameObject());

  world.Frame();
  EXPECT_THAT(Take(), ElementsAreArray<std::string>({
                          "1 input",
                          "2 posted work",
                          "3 scene built",
                          "Loaded.Awake",
                          "Loaded.OnEnable",
                          "Main.FixedUpdate",  // Loaded has not started: no FixedUpdate yet
                          "Victim.FixedUpdate",
                          "4 fixed step",
                          "4 physics",
                          "Loaded.Start",
                          "Main.Update",
                          "Victim.Update",  // still there until the end of the frame
                          "Loaded.Update",
                          "Main.Ping",
                          "6 routine next frame",
                          "6 routine seconds",
                          "6 routine until",
                          "6 routine while",
                          "6 routine operation",
                          "7 tweens",
                          "7 animators",
                          "Main.LateUpdate",
                          "Victim.LateUpdate",
                          "Loaded.LateUpdate",
                          "7 ui layout",
                          "8 render",
                          "9 routine end of frame",
                          "9 end of frame hook",
                          "Victim.OnDisable",
                          "Victim.OnDestroy",
                      }));
  EXPECT_FALSE(victim);
}

TEST_F(FrameOrder, TimeAdvancesBeforeTheInputHook) {
  // 0.25 and its multiples are exact in binary, so the times below can be compared with plain
  // equality.
  clock().SetFrameSeconds(0.25);
  std::vector<std::pair<std::uint64_t, double>> seen;
  world.AddPhaseHook(FramePhase::Input, [&] { seen.emplace_back(world.frameCount(), world.time()); });
  world.RunFrames(3);
  EXPECT_THAT(seen, ElementsAre(std::pair<std::uint64_t, double>{1, 0.25}, std::pair<std::uint64_t, double>{2, 0.5},
                                std::pair<std::uint64_t, double>{3, 0.75}));
  // Between frames deltaTime is the frame's own length, not the 0.02 that fixed steps see.
  EXPECT_FLOAT_EQ(world.deltaTime(), 0.25f);
}

TEST_F(FrameOrder, FixedStepsPerFrameFollowTheAccumulatedTime) {
  struct Case {
    double frame_seconds;
    std::vector<int> steps;  // fixed steps in frames 1, 2, 3, 4
  };
  // With steps of 0.02 s, the 0.05 s frame runs 2 and keeps 0.01; the next has 0.06 and runs 3,
  // leaving nothing, so the pattern repeats. A 1 s frame would need 50 steps but runs 8.
  const Case cases[] = {
      {0.02, {1, 1, 1, 1}},  // 50 Hz frames
      {0.01, {0, 1, 0, 1}},  // 100 Hz frames
      {0.05, {2, 3, 2, 3}},  // 20 Hz frames: the remainder carries over
      {1.0, {8, 8, 8, 8}},   // a stalled frame is capped
  };
  for (const Case& c : cases) {
    // Each case has a world and clock of its own, so time left over from one case cannot add a
    // step to the next.
    engine::World local(std::make_unique<engine::SimulatedClock>(c.frame_seconds));
    int steps = 0;
    std::vector<int> seen;
    local.AddPhaseHook(FramePhase::FixedStep, [&] {
      ++steps;
      EXPECT_TRUE(local.inFixedStep());
      EXPECT_FLOAT_EQ(local.deltaTime(), 0.02f);
    });
    for (int frame = 0; frame < 4; ++frame) {
      steps = 0;
      local.Frame();
      seen.push_back(steps);
    }
    EXPECT_EQ(seen, c.steps) << "frame of " << c.frame_seconds << " s";
  }
}

TEST_F(FrameOrder, RemovedHookNoLongerRuns) {
  int calls = 0;
  const int id = world.AddPhaseHook(FramePhase::Render, [&] { ++calls; });
  world.Frame();
  world.RemovePhaseHook(id);
  world.RunFrames(2);
  EXPECT_EQ(calls, 1);
}

// Hooks of one phase run in the order added; one added during a pass runs from the next
// pass, one removed during a pass (also by itself, with a capture that must outlive the call)
// runs no more.
TEST_F(FrameOrder, HooksChangedDuringAPassCountFromTheNextPass) {
  // The hooks capture these ids by reference, because an id is known only once AddPhaseHook has
  // returned.
  int removed_id = 0, self_id = 0;
  auto label = std::make_shared<std::string>("self");
  world.AddPhaseHook(FramePhase::Tweens, [&] {
    events.push_back("first");
    // Without this check every frame would add one more hook.
    if (world.frameCount() == 1) {
      world.AddPhaseHook(FramePhase::Tweens, [&] { events.push_back("added"); });
      world.RemovePhaseHook(removed_id);
    }
  });
  // The label is captured by value. After the reset below, this capture is its last owner, so the
  // string lives only as long as the world keeps the callable.
  self_id = world.AddPhaseHook(FramePhase::Tweens, [&, label] {
    world.RemovePhaseHook(self_id);
    events.push_back(*label);  // still held while the call runs
  });
  removed_id = world.AddPhaseHook(FramePhase::Tweens, [&] { events.push_back("removed"); });
  world.AddPhaseHook(FramePhase::Render, [&] { events.push_back("render"); });
  label.reset();
  world.RunFrames(2);
  // Frame 1 gives first, self, render: the removed hook was still ahead in that pass and is
  // skipped, and the added one waits. Frame 2 gives first, added, render.
  EXPECT_THAT(Take(), ElementsAre("first", "self", "render", "first", "added", "render"));
}

// Work posted from inside posted work is not taken in the same pass, so work that posts itself
// again cannot hold up a frame. The third frame shows that neither piece runs twice.
TEST_F(FrameOrder, WorkPostedDuringTheQueueRunsNextFrame) {
  world.PostToMainThread([&] {
    events.push_back("first@" + std::to_string(world.frameCount()));
    world.PostToMainThread([&] { events.push_back("second@" + std::to_string(world.frameCount())); });
  });
  world.RunFrames(3);
  EXPECT_THAT(Take(), ElementsAre("first@1", "second@2"));
}

}  // namespace
}  // namespace enginetest
