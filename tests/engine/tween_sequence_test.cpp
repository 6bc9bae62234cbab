// Sequences: members on one timeline, an ease over the whole of it, members starting from
// where the timeline finds them, loops, death with a member's target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "tween_fixture.h"

namespace enginetest {
namespace {

using engine::Ease;
using engine::Evaluate;
using engine::LoopType;
using engine::Quaternion;
using engine::Sequence;
using engine::Tween;
using engine::Vector3;
using ::testing::ElementsAre;

class Sequences : public TweenFixture {};

TEST_F(Sequences, BuildingPlacesMembersAndCallbacksOnTheTimeline) {
  engine::Transform& a = Box();
  engine::Transform& b = Box();
  engine::Transform& c = Box();
  // On the timeline, a moves from 0 to 1 s and b joins it from 0 to 0.5 s. The interval follows
  // the end of the longer one, 1 to 1.5 s, the callback sits at 1.5 s and the second move fills
  // 1.5 to 2.5 s. Insert uses an absolute time, so the scale runs from 0.25 to 0.75 s and does not
  // lengthen the sequence.
  Sequence sequence = Sequence::Create()
                          .Append(Tween::Move(a, {4, 0, 0}, 1).SetEase(Ease::Linear))
                          .Join(Tween::Move(b, {0, 4, 0}, 0.5f).SetEase(Ease::Linear))
                          .AppendInterval(0.5f)
                          .AppendCallback(Note("callback"))
                          .Append(Tween::Move(a, {4, 0, 4}, 1).SetEase(Ease::Linear))
                          .Insert(0.25f, Tween::Scale(c, 3, 0.5f).SetEase(Ease::Linear))
                          .OnComplete(Note("complete"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
  struct Sample {
    double at;
    Vector3 a, b, c_scale;
    std::vector<std::string> seen;
  };
  // The samples hit the borders: at 0.25 s the scale is just starting, at 0.5 s it is halfway from
  // 1 to 3, at 1.375 s the timeline is inside the interval, and at 1.5 s the callback must already
  // have run.
  const Sample samples[] = {
      {0.25, {1, 0, 0}, {0, 2, 0}, {1, 1, 1}, {}},
      {0.5, {2, 0, 0}, {0, 4, 0}, {2, 2, 2}, {}},
      {1.375, {4, 0, 0}, {0, 4, 0}, {3, 3, 3}, {}},
      {1.5, {4, 0, 0}, {0, 4, 0}, {3, 3, 3}, {"callback"}},
      {2.0, {4, 0, 2}, {0, 4, 0}, {3, 3, 3}, {"callback"}},
      {2.5, {4, 0, 4}, {0, 4, 0}, {3, 3, 3}, {"callback", "complete"}},
  };
  for (const Sample& s : samples) {
    world.RunSeconds(s.at - world.time());
    EXPECT_TRUE(Near(a.position(), s.a)) << s.at;
    EXPECT_TRUE(Near(b.position(), s.b)) << s.at;
    EXPECT_TRUE(Near(c.localScale(), s.c_scale)) << s.at;
    EXPECT_EQ(seen, s.seen) << s.at;
  }
  EXPECT_FALSE(sequence.IsActive());
  // Members must go together with their sequence and not stay behind as tweens of their own.
  EXPECT_EQ(ActiveTweens(), 0);
}

TEST_F(Sequences, TheSequenceEaseShapesTheWholeTimeline) {
  engine::Transform& box = Box();
  Sequence::Create()
      .Append(Tween::Move(box, {4, 0, 0}, 1).SetEase(Ease::Linear))
      .Append(Tween::Move(box, {8, 0, 0}, 1).SetEase(Ease::Linear))
      .SetEase(Ease::InOutQuad);
  // Sixteen frames of 0.125 s cover the 2 s of both moves.
  for (int frame = 1; frame <= 16; ++frame) {
    world.Frame();
    // The sequence's ease maps real time to a place on the timeline. As both linear moves run at 4
    // units a second, x is four times that place: at frame 4, InOutQuad(0.25) is 0.125, the
    // timeline stands at 0.25 s and x is 1.
    const float timeline = 2 * Evaluate(Ease::InOutQuad, frame / 16.0f);  // seconds
    EXPECT_TRUE(Near(box.position(), {4 * timeline, 0, 0})) << frame;
  }
}

// An emoji's pop: scale, hold, fade, OutBack over the whole 3.4 s, members on the default ease.
TEST_F(Sequences, MembersKeepTheirOwnEaseUnderTheSequenceEase) {
  engine::Transform& emoji = Box();
  // The scale tween reads its start when it first runs, so setting zero here makes the pop grow
  // from nothing.
  emoji.SetLocalScale(Vector3::Zero());
  float alpha = 1;
  Sequence::Create()
      .Append(Tween::Scale(emoji, 10, 0.4f))
      .AppendInterval(2)
      .Append(Tween::Fade(emoji.SelfAs<engine::Transform>(), [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1))
      .SetEase(Ease::OutBack)
      .OnComplete(Note("complete"));
  // 3.4 / 0.125 is 27.2, so after 27 frames, at 3.375 s, the sequence is still running.
  const int frames = static_cast<int>(3.4 / kFrame);  // 27; the 28th ends it
  for (int frame = 1; frame <= frames; ++frame) {
    world.Frame();
    const float t = static_cast<float>(frame * kFrame);
    // OutBack rises above 1 before it settles, so the timeline place can exceed 3.4 s. The clamps
    // below hold each member at its own end while that happens.
    const float timeline = 3.4f * Evaluate(Ease::OutBack, t / 3.4f);
    // Two eases apply in turn: OutBack picks the place on the timeline, then the member's default
    // OutQuad shapes its progress within its own 0.4 s.
    const float scale = 10 * Evaluate(Ease::OutQuad, std::clamp(timeline / 0.4f, 0.0f, 1.0f));
    EXPECT_NEAR(emoji.localScale().x, scale, 1e-3f) << t;
    // The fade starts after 0.4 s of scaling and 2 s of waiting, hence the 2.4.
    EXPECT_NEAR(alpha, 1 - Evaluate(Ease::OutQuad, std::clamp(timeline - 2.4f, 0.0f, 1.0f)), 1e-4f) << t;
  }
  EXPECT_FLOAT_EQ(alpha, 0);  // the overshoot reached the end of the fade early
  // Every member has reached its end by now, but completion waits for the sequence's real
  // duration, which the next frame passes.
  EXPECT_TRUE(seen.empty());
  world.Frame();
  EXPECT_THAT(seen, ElementsAre("complete"));
}

TEST_F(Sequences, MembersStartFromWhereTheTimelineFindsThem) {
  engine::Transform& tilted = Box();
  tilted.SetEulerAngles({0, 90, 0});
  engine::Transform& late = Box();
  Sequence::Create()
      .Append(Tween::Rotate(tilted, Vector3{8, 90, 0}, 0.25f).SetEase(Ease::Linear))
      .AppendCallback(Note("tilted"))
      .Append(Tween::Rotate(tilted, Vector3{-4, 90, 0}, 0.25f).SetEase(Ease::Linear))
      .Append(Tween::Rotate(tilted, Vector3{0, 90, 0}, 0.25f).SetEase(Ease::OutSine))
      .Append(Tween::Move(late, {0, 0, 4}, 0.5f).SetEase(Ease::Linear));
  Run(0.25);
  EXPECT_LT(Quaternion::Angle(tilted.rotation(), Quaternion::Euler(8, 90, 0)), 0.01f);
  EXPECT_THAT(seen, ElementsAre("tilted"));
  Run(0.125);
  // Halfway from 8 to -4 is 2. A start taken when the sequence was built would have been 0 and
  // would give -2 here.
  EXPECT_LT(Quaternion::Angle(tilted.rotation(), Quaternion::Euler(2, 90, 0)), 0.01f);
  late.SetPosition({0, 0, 2});  // before the timeline reaches its move
  // The clock now reads 0.75 s, the moment the move begins: the box must still be where it was put
  // by hand.
  Run(0.375);
  EXPECT_LT(Quaternion::Angle(tilted.rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_TRUE(Near(late.position(), {0, 0, 2}));
  Run(0.25);
  // Half of the way from 2 to 4 is 3. Starting from the position at building time, 0, would give
  // 2.
  EXPECT_TRUE(Near(late.position(), {0, 0, 3}));
}

TEST_F(Sequences, EachLoopPlaysTheMembersAndCallbacksAgain) {
  engine::Transform& box = Box();
  Sequence::Create()
      .AppendCallback(Note("begin"))
      .Append(Tween::Move(box, {2, 0, 0}, 0.25f).SetRelative().OnComplete(Note("moved")))
      .AppendCallback(Note("end"))
      .SetLoops(3, LoopType::Restart)
      .OnStepComplete(Note("loop"))
      .OnComplete(Note("complete"));
  // Three loops of 0.25 s end at 0.75 s, and the rest of the run shows that nothing plays a fourth
  // time.
  Run(1);
  // Within a loop the order is timeline order: the callback at 0, the member's completion, the
  // callback placed at the same time as that end, then the loop's own step. The final completion
  // follows the last step.
  EXPECT_THAT(seen, ElementsAre("begin", "moved", "end", "loop", "begin", "moved", "end", "loop", "begin", "moved",
                                "end", "loop", "complete"));
  EXPECT_TRUE(Near(box.position(), {2, 0, 0}));  // each loop runs again from the start it took
}

TEST_F(Sequences, AYoyoSequenceGoesBackWithoutRunningCallbacks) {
  engine::Transform& box = Box();
  Sequence::Create()
      .Append(Tween::Move(box, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("moved")))
      .AppendCallback(Note("end"))
      .SetLoops(2, LoopType::Yoyo);
  // The first pass ends at 0.5 s, so 0.75 s is halfway through the way back.
  Run(0.75);
  EXPECT_TRUE(Near(box.position(), {2, 0, 0}));
  Run(0.25);
  EXPECT_TRUE(Near(box.position(), {0, 0, 0}));
  // One entry of each shows that neither the member's completion nor the callback runs again on
  // the way back.
  EXPECT_THAT(seen, ElementsAre("moved", "end"));
}

TEST_F(Sequences, AMemberWhoseTargetIsDestroyedEndsTheSequenceSilently) {
  engine::Transform& kept = Box();
  auto doomed = Make("Doomed");
  // Every kind of callback is attached here, the member's own OnKill included, so that the empty
  // list below proves none of them runs.
  Sequence sequence = Sequence::Create()
                          .Append(Tween::Move(kept, {4, 0, 0}, 1).SetEase(Ease::Linear).OnKill(Note("member killed")))
                          .Join(Tween::Move(doomed->transform(), {4, 0, 0}, 1))
                          .AppendCallback(Note("callback"))
                          .OnComplete(Note("complete"))
                          .OnKill(Note("kill"));
  Run(0.5);
  world.DestroyImmediate(*doomed);
  Run(1);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_TRUE(seen.empty());
  // The surviving box stays where it stood at 0.5 s: the sequence ends as a whole and does not
  // carry on with the members it still has.
  EXPECT_TRUE(Near(kept.position(), {2, 0, 0}));
}

TEST_F(Sequences, KillingWithCompletionFinishesEveryMember) {
  engine::Transform& a = Box();
  engine::Transform& b = Box();
  Sequence sequence = Sequence::Create()
                          .Append(Tween::Move(a, {4, 0, 0}, 1).OnComplete(Note("a")))
                          .AppendCallback(Note("callback"))
                          .Append(Tween::Move(b, {0, 4, 0}, 1).OnComplete(Note("b")).OnKill(Note("b killed")))
                          .OnComplete(Note("complete"))
                          .OnKill(Note("kill"));
  Run(0.25);
  // The timeline stands at 0.25 s, so the second move has not begun; it must still be started and
  // brought to its end.
  sequence.Kill(true);
  EXPECT_TRUE(Near(a.position(), {4, 0, 0}));
  EXPECT_TRUE(Near(b.position(), {0, 4, 0}));
  // The jump plays the rest in timeline order and then completes the sequence. The kill callbacks
  // come last, the sequence's before its member's.
  EXPECT_THAT(seen, ElementsAre("a", "callback", "b", "complete", "kill", "b killed"));
}

TEST_F(Sequences, OnlyFreshTweensJoin) {
  engine::Transform& box = Box();
  Tween running = Tween::Move(box, {4, 0, 0}, 1).SetEase(Ease::Linear);
  world.Frame();
  // The frame just run makes this tween ineligible. Append must log and leave it out, hence the
  // zero duration below.
  Sequence sequence = Sequence::Create().Append(running);
  EXPECT_TRUE(Logged("Tween sequence: cannot add a tween that has already run"));
  Tween fresh = Tween::Value(0.0f, 1.0f, 0.5f, [](float) {});
  Sequence first = Sequence::Create().Append(fresh);
  // The second sequence is refused the tween, and the first one keeps it at its full 0.5 s.
  Sequence::Create().Append(fresh);
  EXPECT_TRUE(Logged("Tween sequence: cannot add a tween that is already in a sequence"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0);
  EXPECT_FLOAT_EQ(first.Duration(), 0.5f);
  Run(0.5);
  // One frame of 0.125 s and the run of 0.5 s make 0.625 s at 4 units a second.
  EXPECT_TRUE(Near(box.position(), {2.5f, 0, 0}));  // still playing on its own
}

TEST_F(Sequences, ASequenceNestsInAnother) {
  engine::Transform& box = Box();
  Sequence inner = Sequence::Create()
                       .Append(Tween::Move(box, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
                       .Append(Tween::Move(box, {2, 2, 0}, 0.5f).SetEase(Ease::Linear));
  // The inner sequence lasts 1 s and counts as one member starting at 0.5 s, so its two halves end
  // at 1 and 1.5 s, and the callback falls at 1.5 s.
  Sequence::Create().AppendInterval(0.5f).Append(inner).AppendCallback(Note("done"));
  Run(1);
  EXPECT_TRUE(Near(box.position(), {2, 0, 0}));
  Run(0.5);
  EXPECT_TRUE(Near(box.position(), {2, 2, 0}));
  EXPECT_THAT(seen, ElementsAre("done"));
}

}  // namespace
}  // namespace enginetest
