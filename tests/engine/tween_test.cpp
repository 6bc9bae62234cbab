// Tweens of transforms and values: sampled against their eases, start values, when they
// first run, delays, loops, callbacks, kill and complete, silent death with the target,
// physics-step update.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tween_fixture.h"

namespace enginetest {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::Tween;
using engine::UpdateType;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A frame of the fixture lasts 1/8 s, so a 1 s linear tween covers an eighth of its way in each,
// and the expected numbers below can be worked out by hand. Tests of the physics step set another
// frame length before they make a tween. The list seen lasts for a whole test, so a loop over
// cases that reads it has to clear it first.
class Tweens : public TweenFixture {};

// Plays seven kinds of tween side by side for 1 s and compares each with the ease worked out
// directly at the same progress. The setters write to locals of the loop body, so the tweens must
// have ended before the next ease begins; the count of active tweens at the bottom checks that.
TEST_F(Tweens, EveryKindFollowsItsEaseAtEveryFrame) {
  const Ease eases[] = {Ease::Linear, Ease::InCubic, Ease::OutBack, Ease::InOutSine, Ease::OutBounce};
  for (const Ease ease : eases) {
    engine::Transform& mover = Box({0, 0, 0}, "Mover");
    // A parent away from the origin tells local from world space: with e = 0.5 the child stands at
    // local (0, 4, 0) but at world (100, 4, 0).
    engine::Transform& parent = Box({100, 0, 0}, "Parent");
    engine::Transform& child = Make("Child", &parent)->transform();
    engine::Transform& turner = Box();
    engine::Transform& grower = Box();
    float value = 0, alpha = 1;
    int count = 0;
    Tween::Move(mover, {8, 0, -4}, 1).SetEase(ease);
    Tween::LocalMove(child, {0, 8, 0}, 1).SetEase(ease);
    Tween::Rotate(turner, Vector3{0, 90, 0}, 1).SetEase(ease);
    Tween::Scale(grower, 3, 1).SetEase(ease);
    Tween::Value(0.0f, 10.0f, 1, [&](float v) { value = v; }).SetEase(ease);
    Tween::Value(0, 1000, 1, [&](int v) { count = v; }).SetEase(ease);
    // Fade takes its start from the getter, here 1, and goes to 0, so alpha should read 1 - e. The
    // first argument only ties the tween to an object; the value itself lives in the local.
    Tween::Fade(turner.SelfAs<engine::Transform>(), [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1)
        .SetEase(ease);
    for (int frame = 1; frame <= 8; ++frame) {
      world.Frame();
      // Eight frames of 1/8 s fill the 1 s length, so progress is exactly frame / 8, and the last
      // pass of the loop checks the end value too.
      const float e = engine::Evaluate(ease, frame / 8.0f);
      const std::string at = std::string(engine::EaseName(ease)) + " frame " + std::to_string(frame);
      EXPECT_TRUE(Near(mover.position(), Vector3{8, 0, -4} * e)) << at;
      EXPECT_TRUE(Near(child.localPosition(), {0, 8 * e, 0})) << at;
      EXPECT_TRUE(Near(child.position(), {100, 8 * e, 0})) << at;
      EXPECT_LT(Quaternion::Angle(turner.rotation(), Quaternion::Euler(0, 90 * e, 0)), 0.05f) << at;
      EXPECT_TRUE(Near(grower.localScale(), Vector3::One() * (1 + 2 * e))) << at;
      EXPECT_NEAR(value, 10 * e, 1e-4f) << at;
      // The int tween rounds to the nearest whole number instead of cutting off, hence lround:
      // 1000 × 0.0157 would give 16, not 15.
      EXPECT_EQ(count, std::lround(1000 * e)) << at;
      EXPECT_NEAR(alpha, 1 - e, 1e-5f) << at;
    }
    EXPECT_EQ(ActiveTweens(), 0) << engine::EaseName(ease);
  }
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
  engine::Transform& box = Box();
  Tween::Move(box, {8, 0, 0}, 1);
  Run(0.5);
  EXPECT_TRUE(Near(box.position(), {6, 0, 0}));  // 8 × OutQuad(0.5) = 8 × 0.75
}

// Each box is moved after its tween is made, so a start value read at creation would give other
// numbers. The first goes from 2 to 10 and is at 6 after half a second; from 0 it would be at 5.
// The relative one ends at 3 + 5 = 8 rather than 1 + 5 = 6.
TEST_F(Tweens, StartValueIsTakenAtTheFirstRunNotAtCreation) {
  engine::Transform& moved_before = Box();
  engine::Transform& moved_in_delay = Box();
  engine::Transform& relative = Box({1, 0, 0});
  Tween::Move(moved_before, {10, 0, 0}, 1).SetEase(Ease::Linear);
  Tween::Move(moved_in_delay, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Tween::Move(relative, {5, 0, 0}, 1).SetEase(Ease::Linear).SetRelative();
  moved_before.SetPosition({2, 0, 0});
  relative.SetPosition({3, 0, 0});

  Run(0.25);
  EXPECT_TRUE(Near(moved_in_delay.position(), {0, 0, 0}));  // untouched during the delay
  // Still inside the 0.5 s delay, so the tween must pick this position up when it starts: from 4
  // to 10, half way is the 7 checked below.
  moved_in_delay.SetPosition({4, 0, 0});
  Run(0.25);
  EXPECT_TRUE(Near(moved_before.position(), {6, 0, 0}));
  EXPECT_TRUE(Near(moved_in_delay.position(), {4, 0, 0}));  // started this frame, from where it was
  Run(0.5);
  EXPECT_TRUE(Near(moved_in_delay.position(), {7, 0, 0}));
  EXPECT_TRUE(Near(relative.position(), {8, 0, 0}));
}

// A tween made before the tween phase of a frame first runs in that phase, by the whole
// frame step; one made after it, or inside a tween callback, first runs in the next frame.
TEST_F(Tweens, FirstRunComesInTheTweenPhaseOfTheFrameItWasMadeIn) {
  // Frame 0 means the tween has not run yet, which works because the first frame is counted as 1.
  struct FirstRun {
    std::uint64_t frame = 0;
    float value = -1;
  };
  std::map<std::string, FirstRun> first;
  // Makes one tween for each name, however often it is called. The empty entry is put in the map
  // at once, because FixedUpdate runs several times in a 1/8 s frame and a second call must find
  // the name taken before the first tween has run.
  auto start = [&](const std::string& where) {
    if (first.count(where)) return;
    first[where];
    // The name is captured by copy, since the parameter is gone by the time the setter runs. The
    // map is captured by reference and has to outlive the frames run below.
    Tween::Value(0.0f, 1.0f, 1, [&, where](float v) {
      if (first[where].frame == 0) first[where] = {world.frameCount(), v};
    }).SetEase(Ease::Linear);
  };
  // Builds a hook that does nothing outside frame 2, so that the places in the frame can be
  // compared with each other.
  auto in_frame_2 = [&](const std::string& where) {
    return [&, where](Recorder&) {
      if (world.frameCount() == 2) start(where);
    };
  };
  MakeRecorded("Host", nullptr,
               {{"Update", in_frame_2("Update")},
                {"FixedUpdate", in_frame_2("FixedUpdate")},
                {"LateUpdate", in_frame_2("LateUpdate")}});
  start("before the first frame");
  // Calls start from inside a setter, that is, while the tween pass is under way. The new tween
  // has to wait for the next pass, which is why frame 3 is expected.
  Tween::Value(0.0f, 1.0f, 1, [&](float) {
    if (world.frameCount() == 2) start("tween callback");
  });
  world.RunFrames(4);

  // With a 1 s linear tween the first value equals the time of the first run. It is 0.125 in all
  // five cases, even for the tween made in FixedUpdate: the step is the whole frame, not a physics
  // step and not the part of the frame that was left.
  const std::pair<std::string, FirstRun> expected[] = {
      {"before the first frame", {1, 0.125f}}, {"Update", {2, 0.125f}},
      {"FixedUpdate", {2, 0.125f}},            {"LateUpdate", {3, 0.125f}},
      {"tween callback", {3, 0.125f}},
  };
  for (const auto& [where, run] : expected) {
    EXPECT_EQ(first[where].frame, run.frame) << where;
    EXPECT_FLOAT_EQ(first[where].value, run.value) << where;
  }
}

// The slide first runs in frame 2 itself, so its four frames are 2 to 5, while a wait of 0.5 s
// begun in frame 2 comes due in frame 6. Were the first run put off to the next frame, the slide
// would end in frame 6 and the check would depend on the order within that frame.
TEST_F(Tweens, ATweenMadeInUpdateHasEndedWhenAWaitOfItsLengthEnds) {
  engine::Transform& box = Box();
  Tween slide;
  bool ended_at_check = false;
  auto host = MakeRecorded("Host", nullptr, {{"Update", [&](Recorder& r) {
                                                if (world.frameCount() != 2) return;
                                                slide = Tween::Move(box, {10, 0, 0}, 0.5f);
                                                r.Invoke("Check", 0.5f);
                                              }}});
  // Added after the host is made but before any frame runs, so the name is known when Invoke comes
  // to call it.
  host->Method("Check", [&](Recorder&) { ended_at_check = !slide.IsActive() && Near(box.position(), {10, 0, 0}); });
  world.RunFrames(8);
  EXPECT_TRUE(ended_at_check);
}

// Kill(true) and Complete give the same result: the end value is written, then the complete
// callback comes, then the kill callback. A plain Kill leaves the box at 4 and gives the kill
// callback alone.
TEST_F(Tweens, KillStopsWhereItIsAndCompletionJumpsToTheEnd) {
  struct Case {
    const char* name;
    std::function<void(Tween&)> stop;
    float x;  // after the stop, 1 s Linear from 0 to 8, stopped at 0.5 s
    std::vector<std::string> callbacks;
  };
  const Case cases[] = {
      {"kill", [](Tween& t) { t.Kill(); }, 4, {"kill"}},
      {"kill completing", [](Tween& t) { t.Kill(true); }, 8, {"complete", "kill"}},
      {"complete", [](Tween& t) { t.Complete(); }, 8, {"complete", "kill"}},
  };
  for (const Case& c : cases) {
    engine::Transform& box = Box();
    seen.clear();
    Tween tween = Tween::Move(box, {8, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(0.5);
    c.stop(tween);
    EXPECT_FALSE(tween.IsActive()) << c.name;
    EXPECT_TRUE(Near(box.position(), {c.x, 0, 0})) << c.name;
    EXPECT_EQ(seen, c.callbacks) << c.name;
    tween.Play();  // handles of dead tweens do nothing
    tween.Kill(true);
    // Longer than the half second that was left, so a tween brought back by the calls above would
    // have moved the box or added a callback by now.
    Run(1);
    EXPECT_TRUE(Near(box.position(), {c.x, 0, 0})) << c.name;
    EXPECT_EQ(seen, c.callbacks) << c.name;
  }
}

// The kill cuts through the 3 s delay, yet the start still has to be taken first: the relative end
// is 1 + 5 = 6, and without a start there would be nothing to add the 5 to. The start callback
// therefore comes before the complete one.
TEST_F(Tweens, CompletingBeforeTheFirstRunTakesTheStartThenTheEnd) {
  engine::Transform& box = Box({1, 0, 0});
  Tween tween = Tween::Move(box, {5, 0, 0}, 1).SetRelative().SetDelay(3).OnStart(Note("start")).OnComplete(Note("complete"));
  tween.Kill(true);
  EXPECT_TRUE(Near(box.position(), {6, 0, 0}));
  EXPECT_THAT(seen, ElementsAre("start", "complete"));
}

// The delay comes on top of the length, so the whole takes 1.5 s. A tween that waits counts as
// playing. In the fourth frame the delay is used up exactly: the start callback comes, but no time
// is left over and the box stays at 0.
TEST_F(Tweens, DelayHoldsTheStartAndTheStartCallback) {
  engine::Transform& box = Box();
  Tween tween = Tween::Move(box, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
  Run(0.375);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(tween.IsPlaying());
  Run(0.125);
  EXPECT_THAT(seen, ElementsAre("start"));
  EXPECT_TRUE(Near(box.position(), {0, 0, 0}));
  Run(0.25);
  EXPECT_TRUE(Near(box.position(), {2.5f, 0, 0}));
  Run(0.75);
  EXPECT_TRUE(Near(box.position(), {10, 0, 0}));
  EXPECT_FALSE(tween.IsActive());
}

// At 1.25 s the second loop is a quarter done: restart gives 1, yoyo runs back from 4 to 3, and
// incremental adds the 4 of the first loop to get 5. Three loops leave a yoyo at 4, because the
// third goes forward again.
TEST_F(Tweens, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    std::vector<float> values;  // 0 → 4 in 1 s, 3 loops, at 0.5, 1.25, 1.75, 2.5, 3 s
  };
  const Case cases[] = {
      {LoopType::Restart, {2, 1, 3, 2, 4}},
      {LoopType::Yoyo, {2, 3, 1, 2, 4}},
      {LoopType::Incremental, {2, 5, 7, 10, 12}},
  };
  const double times[] = {0.5, 1.25, 1.75, 2.5, 3};
  for (const Case& c : cases) {
    // A new world for each case lets the times count from 0. The tween below has no target to name
    // a world, and only this world is stepped, so the tween must land here; make it after the
    // world.
    engine::World local(std::make_unique<engine::SimulatedClock>(kFrame));
    float value = -1;
    int steps = 0, completions = 0;
    Tween tween = Tween::Value(0.0f, 4.0f, 1, [&](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completions; });
    std::vector<float> values;
    for (const double t : times) {
      local.RunSeconds(t - local.time());
      values.push_back(value);
    }
    EXPECT_EQ(values, c.values) << static_cast<int>(c.type);
    // The last loop counts as a step as well, so three loops give three steps next to the single
    // completion.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

// The angle follows from the loop number and the type set at that moment: at 2.5 s two loops are
// done, so incremental gives 2 × 90 + 45 = 225, although the sample before it was a restart at
// 22.5. Changing the type back and forth must not lose the turns already made.
TEST_F(Tweens, IncrementalTurnsGoOnFromTheLastLoopAndFollowAChangedLoopType) {
  engine::Transform& arm = Box();
  Tween turn = Tween::LocalRotate(arm, Vector3{0, 90, 0}, 1).SetEase(Ease::Linear).SetLoops(4, LoopType::Incremental);
  const struct {
    double at;      // seconds
    LoopType type;  // set just before
    float degrees;  // about y
  } samples[] = {
      {0.5, LoopType::Incremental, 45},     {1.5, LoopType::Incremental, 135}, {1.75, LoopType::Incremental, 157.5f},
      {2.25, LoopType::Restart, 22.5f},     {2.5, LoopType::Incremental, 225},
      {2.75, LoopType::Yoyo, 67.5f},  // loop 2 of a yoyo goes forward
      {3.25, LoopType::Incremental, 292.5f},
  };
  for (const auto& sample : samples) {
    turn.SetLoops(4, sample.type);
    // Runs only up to the next sample, so the type set above holds for all the frames in between.
    Run(sample.at - world.time());
    EXPECT_LT(Quaternion::Angle(arm.localRotation(), Quaternion::Euler(0, sample.degrees, 0)), 0.01f)
        << "at " << sample.at << " s";
  }
}

// Shared pointers captured by the callbacks show when a tween's functions are destroyed: the use
// count falls once the tween lets go of them.
TEST_F(Tweens, DeadTweensLetGoOfWhatTheyHoldByTheEndOfTheNextPass) {
  // Takes off the test's own pointer, leaving the copies that tweens hold.
  const auto held = [](const std::shared_ptr<int>& token) { return token.use_count() - 1; };
  auto done = std::make_shared<int>(), killed = std::make_shared<int>(), killed_in_pass = std::make_shared<int>();
  Tween::Value(0.0f, 1.0f, 0.25f, [done](float) {});  // ends in the second frame
  Tween outside = Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetLoops(-1).OnUpdate([killed] {});
  Tween victim = Tween::Value(0.0f, 1.0f, 1.0f, [killed_in_pass](float) {}).SetLoops(-1);
  // Made after the victim, so its callback runs later in the same pass. It goes on calling Kill on
  // a dead handle in the second frame, which does nothing, and it is the one tween still active at
  // the end.
  Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetLoops(-1).OnUpdate([&victim] {
    victim.Kill();  // after the victim has run in this pass
  });
  world.Frame();
  EXPECT_EQ(held(done), 1);
  EXPECT_EQ(held(killed_in_pass), 0) << "killed during the pass: gone at its end";
  outside.Kill();
  EXPECT_EQ(held(killed), 1) << "killed between passes: still listed";
  world.Frame();
  EXPECT_EQ(held(done), 0);
  EXPECT_EQ(held(killed), 0);
  EXPECT_EQ(ActiveTweens(), 1);
}

TEST_F(Tweens, EndlessLoopsGoOnUntilKilled) {
  int steps = 0;
  float value = 0;
  Tween tween = Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                    .SetEase(Ease::Linear)
                    .SetLoops(-1)
                    .OnStepComplete([&] { ++steps; })
                    .OnComplete(Note("complete"));
  // 82 frames hold 20 whole loops of 0.5 s and half of another, hence 20 steps and a value of 0.5.
  // Completing then finishes that loop alone, adding one step, though there is no last loop to
  // reach.
  Run(10.25);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_EQ(steps, 20);
  EXPECT_FLOAT_EQ(value, 0.5f);
  tween.Complete();  // ends the current loop
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(steps, 21);
  EXPECT_THAT(seen, ElementsAre("complete"));
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, CallbacksComeInOrder) {
  Tween::Value(0.0f, 1.0f, 0.25f, [](float) {})
      .SetLoops(2)
      .OnStart(Note("start"))
      .OnUpdate(Note("update"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  Run(1);
  // Four frames give four updates. At the end of the first loop, in frame 2, the step comes before
  // that frame's update; at the end of the last loop, in frame 4, the update comes first, then
  // step, complete and kill. Code that relies on the order has to allow for both.
  EXPECT_THAT(seen, ElementsAre("start", "update", "step", "update", "update", "update", "step", "complete", "kill"));
}

// When the target goes, neither the complete nor the kill callback comes, unlike with Kill. The
// cases reach the target in different ways: directly, as a child that goes with its parent,
// through a reference, through a component, and while paused, when the tween does not advance but
// still must be dropped.
TEST_F(Tweens, ADestroyedTargetEndsItsTweensSilently) {
  struct Case {
    const char* name;
    std::function<Tween(engine::GameObject&)> make;
  };
  float alpha = 1;
  const Case cases[] = {
      {"move", [](engine::GameObject& o) { return Tween::Move(o.transform(), {9, 0, 0}, 1); }},
      {"move of a child", [](engine::GameObject& o) {
         return Tween::Move(o.transform().GetChild(0), {9, 0, 0}, 1);
       }},
      {"fade", [&](engine::GameObject& o) {
         return Tween::Fade(o.SelfRef(), [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1);
       }},
      {"value tied to a component", [](engine::GameObject& o) {
         return Tween::Value(0, 10, 1, [](int) {}).SetTarget(o.transform().SelfAs<engine::Transform>());
       }},
      {"paused", [](engine::GameObject& o) {
         Tween t = Tween::Scale(o.transform(), 2, 1);
         t.Pause();
         return t;
       }},
  };
  for (const Case& c : cases) {
    auto object = Make("Target");
    Make("Child", &object->transform());
    seen.clear();
    Tween tween = c.make(*object).OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(0.25);
    world.Destroy(*object);  // at the end of the frame
    world.Frame();
    // Set on a tween that is already dead, so it must not be called; the longer run after it would
    // show it in seen.
    tween.OnUpdate(Note("update"));
    Run(1.5);
    EXPECT_FALSE(tween.IsActive()) << c.name;
    EXPECT_TRUE(seen.empty()) << c.name;
    EXPECT_EQ(ActiveTweens(), 0) << c.name;
  }
  EXPECT_FALSE(LoggedPart("Exception"));
}

// Physics steps do not divide evenly into frames: after 0.05 s two have run, after 0.1 s five.
// Each moves the fixed tween by 0.02 / 0.2 = 0.1, which gives 0.2 and then 0.5, while the normal
// tween gains 0.25 in each frame.
TEST_F(Tweens, FixedTweensAdvanceInThePhysicsStep) {
  clock().SetFrameSeconds(0.05);  // 2 or 3 steps of 0.02 s a frame
  float fixed = 0, normal = 0;
  bool all_in_step = true;
  Tween::Value(0.0f, 1.0f, 0.2f, [&](float v) {
    fixed = v;
    // Once false it stays false, so a single call from outside the physics step fails the test.
    all_in_step = all_in_step && world.inFixedStep();
  }).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
  Tween::Value(0.0f, 1.0f, 0.2f, [&](float v) { normal = v; }).SetEase(Ease::Linear);
  const float expected_fixed[] = {0.2f, 0.5f, 0.7f, 1};  // 2, 5, 7, 10 steps
  const float expected_normal[] = {0.25f, 0.5f, 0.75f, 1};
  for (int frame = 0; frame < 4; ++frame) {
    world.Frame();
    EXPECT_NEAR(fixed, expected_fixed[frame], 1e-5f) << frame;
    EXPECT_NEAR(normal, expected_normal[frame], 1e-5f) << frame;
  }
  EXPECT_TRUE(all_in_step);
  EXPECT_EQ(ActiveTweens(), 0);
}

// 0.02 has no exact binary form, so fifty of them need not add up to exactly 1. The tween must
// still end on step 50 and not need a 51st, and after 49 steps, at 0.98 s, it must not have ended
// early.
TEST_F(Tweens, FiftyPhysicsStepsEndAOneSecondTween) {
  clock().SetFrameSeconds(0.02);
  Tween tween = Tween::Value(0.0f, 1.0f, 1, [](float) {}).SetUpdate(UpdateType::Fixed);
  world.RunFrames(49);
  EXPECT_TRUE(tween.IsActive());
  world.Frame();
  EXPECT_FALSE(tween.IsActive());
}

// Paused time does not count: 0.25 s before the pause and 0.25 s after it put the box at 4. If the
// clock had gone on, the full second would be over and the box at 8.
TEST_F(Tweens, PauseHoldsAndPlayGoesOnFromThere) {
  engine::Transform& box = Box();
  Tween tween = Tween::Move(box, {8, 0, 0}, 1).SetEase(Ease::Linear);
  Run(0.25);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());
  Run(0.5);
  EXPECT_TRUE(Near(box.position(), {2, 0, 0}));
  tween.Play();
  EXPECT_TRUE(tween.IsPlaying());
  Run(0.25);
  EXPECT_TRUE(Near(box.position(), {4, 0, 0}));
}

// With the default ease the setter gets 0.75 in the first frame and 1 in the second, so it throws
// only at the end. The second update and the completion must come all the same, and the two log
// texts tell which function threw.
TEST_F(Tweens, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  int updates = 0;
  Tween::Value(0.0f, 1.0f, 0.25f, [](float v) {
    if (v > 0.9f) throw std::runtime_error("setter broke");
  }).OnUpdate([&] {
      ++updates;
      throw std::runtime_error("boom");
    }).OnComplete(Note("complete"));
  Run(0.5);
  EXPECT_EQ(updates, 2);
  EXPECT_THAT(seen, ElementsAre("complete"));
  EXPECT_TRUE(Logged("Exception in tween OnUpdate: boom"));
  EXPECT_TRUE(Logged("Exception in tween update: setter broke"));
}

TEST_F(Tweens, ATweenCanKillOrCompleteItselfFromItsOwnCallback) {
  engine::Transform& spun = Box();
  // Declared before it is assigned, so that the callback can capture the handle by reference. The
  // callback first runs in a later frame, when the handle is set.
  Tween spin;
  int spin_updates = 0;
  spin = Tween::Move(spun, {0, -8, 0}, 1).SetEase(Ease::Linear).OnUpdate([&] {
    ++spin_updates;
    // The box goes down by 1 a frame, to -1, -2 and -3. As -2 is not below -2, the kill comes in
    // the third update and the box stays at -3.
    if (spun.position().y < -2) spin.Kill();
  });
  float value = 0;
  int updates = 0;
  Tween done;
  done = Tween::Value(0.0f, 1.0f, 1, [&](float v) { value = v; }).OnUpdate([&] {
    ++updates;
    // Completing shows the end value and calls this same callback again from within. The nested
    // call to Complete must do nothing, or it would recurse or complete twice.
    done.Complete();
  }).OnComplete(Note("complete"));
  Run(1);
  EXPECT_EQ(spin_updates, 3);
  EXPECT_TRUE(Near(spun.position(), {0, -3, 0}));
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(updates, 2);  // the first run, then the run to the end
  EXPECT_THAT(seen, ElementsAre("complete"));
}

TEST_F(Tweens, KillTweensOfAnObjectLeavesOthers) {
  engine::Transform& a = Box();
  engine::Transform& b = Box();
  Tween::Move(a, {8, 0, 0}, 1).SetEase(Ease::Linear);
  Tween::Rotate(a, Vector3{0, 90, 0}, 1);
  Tween::Move(b, {8, 0, 0}, 1).SetEase(Ease::Linear);
  Run(0.5);
  // Asking by object also finds the tweens made on its transform, so both go, and asking by the
  // transform afterwards finds none left.
  EXPECT_EQ(Tween::KillTweensOf(a.gameObject()), 2);
  EXPECT_EQ(Tween::KillTweensOf(a), 0);
  Run(0.25);
  EXPECT_TRUE(Near(a.position(), {4, 0, 0}));
  EXPECT_TRUE(Near(b.position(), {6, 0, 0}));
  EXPECT_EQ(Tween::KillTweensOf(b, true), 1);
  EXPECT_TRUE(Near(b.position(), {8, 0, 0}));
  EXPECT_EQ(ActiveTweens(), 0);
}

// 350 degrees is reached by turning 10 back, so half way is -5 and not 175. Angles are read back
// in the range from 0 to 360, which is why an end of -60 shows as 300.
TEST_F(Tweens, RotationsTurnTheShortestWay) {
  engine::Transform& car = Box();
  engine::Transform& arm = Box();
  Tween::Rotate(car, Vector3{0, 350, 0}, 1).SetEase(Ease::Linear);
  Tween::LocalRotate(arm, Vector3{0, 0, -60}, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_LT(Quaternion::Angle(car.rotation(), Quaternion::Euler(0, -5, 0)), 0.01f);
  EXPECT_LT(Quaternion::Angle(arm.localRotation(), Quaternion::Euler(0, 0, -30)), 0.01f);
  Run(0.5);
  EXPECT_NEAR(car.eulerAngles().y, 350, 0.01f);
  EXPECT_NEAR(arm.localEulerAngles().z, 300, 0.01f);
}


// Starts in one world and another in turn, and in a world made after one went away: each
// tween plays in the world of its transform.
TEST_F(Tweens, EachWorldPlaysTheTweensOfItsOwnObjects) {
  auto other = std::make_unique<engine::World>();
  // Captures the pointer variable by reference, so after it is replaced below the same helper
  // makes objects in the new world.
  auto in_other = [&](const char* name) -> engine::Transform& { return other->CreateGameObject(name)->transform(); };
  engine::Transform& a = Box();
  engine::Transform& b = in_other("B");
  Tween::Move(a, {1, 0, 0}, 0.25f);
  Tween::Move(b, {2, 0, 0}, 0.25f);
  // A third start, back in the first world, shows that the world is found anew for each tween and
  // not kept from the start before.
  Tween::Move(Box({}, "A2"), {3, 0, 0}, 0.25f);
  EXPECT_EQ(ActiveTweens(), 2);
  EXPECT_EQ(engine::TweenManager::Of(*other).activeCount(), 1);
  for (int i = 0; i < 30; ++i) other->Frame();
  EXPECT_TRUE(Near(b.position(), {2, 0, 0}));
  EXPECT_TRUE(Near(a.position(), {}));
  Run(0.25);
  EXPECT_TRUE(Near(a.position(), {1, 0, 0}));

  other.reset();
  // The new world may be given the memory of the old one, so anything remembered by address alone
  // would point to a manager that is gone. The tween below must reach the new world's own.
  other = std::make_unique<engine::World>();
  engine::Transform& c = in_other("C");
  Tween::Move(c, {4, 0, 0}, 0.25f);
  EXPECT_EQ(engine::TweenManager::Of(*other).activeCount(), 1);
  EXPECT_EQ(ActiveTweens(), 0);
  for (int i = 0; i < 30; ++i) other->Frame();
  EXPECT_TRUE(Near(c.position(), {4, 0, 0}));
}

}  // namespace
}  // namespace enginetest
