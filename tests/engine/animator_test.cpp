// Animators: named clips, triggers and exit transitions, events at their time; clip players.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/animation.h"
#include "engine/ui/animator.h"
#include "support/world_fixture.h"

namespace enginetest {
namespace {

using engine::AnimationClip;
using engine::Animator;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Frames of 0.1 s; an object with a recorder whose named methods the events call.
class AnimatorTest : public WorldFixture {
 protected:
  // Fired() filters on the same four method names that are registered here, so a new event name
  // has to be added in both places or its calls go unseen. The frame length is set first because
  // the times in the tests count frames of 0.1 s.
  AnimatorTest() {
    clock().SetFrameSeconds(0.1);
    recorder = MakeRecorded("Panel");
    for (const char* method : {"Begin", "Middle", "Finish", "Tick"}) recorder->Method(method);
  }
  engine::Ref<Animator> MakeAnimator() { return recorder->gameObject().AddComponent<Animator>(); }
  static AnimationClip Clip(std::string name, float length, bool loop = false) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    return clip;
  }
  // The events seen since the last call (lifecycle callbacks left out).
  Events Fired() { return Take({"Begin", "Middle", "Finish", "Tick"}); }

  engine::Ref<Recorder> recorder;
};

TEST_F(AnimatorTest, EventsFireOnceWhenTheirTimeIsPassed) {
  auto animator = MakeAnimator();
  // The three events cover the start, the middle and the very end of the clip. 0.45 lies between
  // the frames that reach 0.4 and 0.5, so it has to fire on being passed; comparing the clip time
  // with the event time for equality would miss it.
  animator->AddClip(Clip("Open", 1)).AddEvent(0, "Begin").AddEvent(0.45f, "Middle").AddEvent(1, "Finish");
  world.Frame();  // time 0 to 0.1
  EXPECT_THAT(Fired(), ElementsAre("Panel.Begin"));
  world.RunFrames(4);  // to 0.5
  EXPECT_THAT(Fired(), ElementsAre("Panel.Middle"));
  EXPECT_TRUE(animator->IsPlaying());
  world.RunFrames(5);  // to 1.0
  EXPECT_THAT(Fired(), ElementsAre("Panel.Finish"));
  EXPECT_FALSE(animator->IsPlaying());
  world.RunFrames(20);
  EXPECT_THAT(Fired(), IsEmpty());
  // Thirty frames have run on a 1 s clip, and the time of a finished one-shot clip goes on past 1
  // without firing its events again.
  EXPECT_GT(animator->normalizedTime(), 1);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryCycle) {
  auto animator = MakeAnimator();
  // 0.25 s is not a multiple of the frame, so the cycle ends inside a frame and the remainder has
  // to carry over. Resetting the time to 0 at each wrap would put the events at 0.2, 0.5 and 0.8,
  // three instead of four.
  animator->AddClip(Clip("Spin", 0.25f, true)).AddEvent(0.2f, "Tick");
  world.RunFrames(10);  // 1 s: cycles end at 0.45, 0.7, 0.95 after the first at 0.2
  EXPECT_EQ(Fired().size(), 4u);
  EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorTest, TriggersAndExitTransitionsMoveBetweenStates) {
  auto animator = MakeAnimator();
  // The clip added first is the state the animator starts in, so the order of the AddClip calls
  // matters.
  animator->AddClip(Clip("Idle", 1, true));
  animator->AddClip(Clip("In", 0.3f)).AddEvent(0, "Begin");
  animator->AddClip(Clip("Shown", 1, true));
  animator->AddClip(Clip("Out", 0.3f)).AddEvent(0.3f, "Finish");
  animator->AddTransition("Idle", "In", "In");
  // An exit transition takes no trigger: it is followed when the clip of its source state ends.
  animator->AddExitTransition("In", "Shown");
  animator->AddTransition("Shown", "Out", "Out");
  world.Frame();
  EXPECT_TRUE(animator->IsInState("Idle"));

  animator->SetTrigger("In");
  animator->SetTrigger("Out");  // no transition from In: stays set until Shown takes it
  // The frame that takes the trigger also plays the new state for 0.1 s, so Begin at time 0 fires
  // here and the next two frames bring In to 0.3.
  world.Frame();
  EXPECT_EQ(animator->currentStateName(), "In");
  EXPECT_THAT(Fired(), ElementsAre("Panel.Begin"));
  EXPECT_FALSE(animator->IsTriggerSet("In"));
  EXPECT_TRUE(animator->IsTriggerSet("Out"));
  world.RunFrames(2);  // In ends at 0.3 and moves on to Shown
  EXPECT_EQ(animator->currentStateName(), "Shown");
  // The waiting trigger is not used up in the frame that enters Shown; it is taken one frame
  // later. Out then stands at 0.1, and the three frames below carry it past its event and its end
  // at 0.3.
  world.Frame();
  EXPECT_EQ(animator->currentStateName(), "Out");
  world.RunFrames(3);
  EXPECT_THAT(Fired(), ElementsAre("Panel.Finish"));
  EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, AnyStateTransitionsAndTriggersById) {
  auto animator = MakeAnimator();
  animator->AddClip(Clip("Idle", 1, true));
  animator->AddClip(Clip("Hit", 0.5f));
  animator->AddTransition(std::string(Animator::kAnyState), "Hit", "Hit");
  // Equal names give equal ids, so a caller can keep the id and mix it with names, as the set by
  // id and reset by name below do.
  const int hit = Animator::StringToHash("Hit");
  EXPECT_EQ(hit, Animator::StringToHash("Hit"));
  EXPECT_NE(hit, Animator::StringToHash("Out"));
  world.Frame();
  animator->SetTrigger(hit);
  world.Frame();
  EXPECT_TRUE(animator->IsInState("Hit"));
  // Set and reset happen with no frame between them, so no transition sees the trigger. Hit has
  // then played 0.1 + 0.2 = 0.3 s of 0.5 s, which is 0.6; a restart would leave it at 0.4.
  animator->SetTrigger(hit);
  animator->ResetTrigger("Hit");
  world.RunFrames(2);
  EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-4f);  // not restarted
}

TEST_F(AnimatorTest, SwitchingOnRestartsTheDefaultStateAndSwitchingOffClearsTriggers) {
  auto animator = MakeAnimator();
  animator->AddClip(Clip("Idle", 1, true));
  animator->AddClip(Clip("In", 0.5f)).AddEvent(0, "Begin");
  animator->AddTransition("Idle", "In", "In");
  // Playing In first moves the animator off its default state, so that the return to Idle below
  // can be seen. Fired() then throws away the Begin of this first run.
  animator->Play("In");
  world.RunFrames(2);
  Fired();
  recorder->gameObject().SetActive(false);
  animator->SetTrigger("In");  // set while off; kept for when it comes back
  recorder->gameObject().SetActive(true);
  // Checked before a frame runs: the return to the default state happens inside SetActive(true).
  EXPECT_TRUE(animator->IsInState("Idle"));
  world.Frame();
  EXPECT_TRUE(animator->IsInState("In"));
  EXPECT_THAT(Fired(), ElementsAre("Panel.Begin"));

  // Here the trigger is set before switching off, which clears it, unlike the one above that was
  // set while the object was off.
  animator->SetTrigger("In");
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_FALSE(animator->IsTriggerSet("In"));
}

TEST_F(AnimatorTest, AnEventThatSwitchesTheAnimatorOffStopsTheRestOfTheClip) {
  auto animator = MakeAnimator();
  // Stop and Middle are due at the same time, so both are pending in one frame. The animator has
  // to look at its enabled state after each event, not once per frame.
  animator->AddClip(Clip("Open", 1)).AddEvent(0.1f, "Stop").AddEvent(0.1f, "Middle").AddEvent(0.5f, "Finish");
  recorder->Method("Stop", [](Recorder& r) { r.GetComponent<Animator>()->SetEnabled(false); });
  world.RunFrames(10);
  EXPECT_THAT(Take({"Stop", "Middle", "Finish"}), ElementsAre("Panel.Stop"));
}

TEST_F(AnimatorTest, AnEventThatDestroysItsObjectOrHasNoReceiverIsSafe) {
  auto animator = MakeAnimator();
  animator->AddClip(Clip("Open", 1)).AddEvent(0.1f, "Nobody").AddEvent(0.2f, "Vanish").AddEvent(0.3f, "Finish");
  // The object and its animator go away while the animator is still handing out events, so nothing
  // of either may be touched once the method returns.
  recorder->Method("Vanish", [this](Recorder& r) { world.DestroyImmediate(r.gameObject()); });
  world.RunFrames(10);
  EXPECT_TRUE(Logged("AnimationEvent 'Nobody' of clip 'Open' on Panel has no receiver"));
  EXPECT_THAT(Take({"Vanish", "Finish"}), ElementsAre("Panel.Vanish"));
}

TEST_F(AnimatorTest, ClipsPlayOnScaledTimeUnlessToldOtherwise) {
  auto scaled = MakeAnimator();
  scaled->AddClip(Clip("A", 10));
  auto other = MakeRecorded("Other");
  auto unscaled = other->gameObject().AddComponent<Animator>();
  unscaled->AddClip(Clip("A", 10));
  unscaled->unscaledTime = true;
  // Ten frames are 1 s unscaled and 0.5 s at half speed; over a 10 s clip that gives 0.1 and 0.05.
  world.SetTimeScale(0.5f);
  world.RunFrames(10);
  EXPECT_NEAR(scaled->normalizedTime(), 0.05f, 1e-4f);
  EXPECT_NEAR(unscaled->normalizedTime(), 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, SamplerPosesTheObjectAtTheClipTime) {
  auto animator = MakeAnimator();
  AnimationClip grow = Clip("Grow", 1);
  grow.sample = [](engine::GameObject& o, float t) { o.transform().SetLocalScale({t, t, t}); };
  animator->AddClip(std::move(grow));
  world.RunFrames(3);
  EXPECT_NEAR(recorder->transform().localScale().x, 0.3f, 1e-4f);
  // After 2.3 s the scale is still 1, so the sampler is given a time held at the clip's end even
  // though normalizedTime runs on.
  world.RunFrames(20);
  EXPECT_FLOAT_EQ(recorder->transform().localScale().x, 1);
}

TEST_F(AnimatorTest, EventsFireAfterUpdateAndBeforeLateUpdate) {
  auto animator = MakeAnimator();
  animator->AddClip(Clip("Open", 1)).AddEvent(0, "Tick");
  world.Frame();
  Take();
  // The first frame already fired the event at time 0; playing the clip again rewinds it so that
  // the event is due once more.
  animator->Play("Open");
  world.Frame();
  EXPECT_THAT(Take({"Update", "Tick", "LateUpdate"}), ElementsAre("Panel.Update", "Panel.Tick", "Panel.LateUpdate"));
}

TEST_F(AnimatorTest, ClipPlayerPlaysOnRequestAndStopsAtTheEnd) {
  auto player = recorder->gameObject().AddComponent<engine::Animation>();
  player->AddClip(Clip("Highlight", 0.3f)).AddEvent(0.3f, "Finish");
  // Unlike an Animator, this component does not start its first clip by itself: a frame passes and
  // nothing plays until Play is called.
  world.Frame();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(player->Play("Highlight"));
  EXPECT_TRUE(player->IsPlaying("Highlight"));
  world.RunFrames(3);
  EXPECT_THAT(Fired(), ElementsAre("Panel.Finish"));
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->Play("Missing"));
  EXPECT_TRUE(Logged("Animation on Panel has no clip 'Missing'"));
}

}  // namespace
}  // namespace enginetest
