// Tweens that write the same value one after another in a pass (a barrier arm asked to swing
// at every step): what they show, what others see in between, and callbacks that set their
// own slot while they run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

namespace enginetest {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::Tween;
using engine::Vector3;
using ::testing::ElementsAre;

class TweenOverwrites : public TweenFixture {
 protected:
  struct Sample {
    float w, x, y, z;  // the arm's local rotation
    float px, py, pz;  // the knob's world position
    bool operator==(const Sample&) const = default;
  };
  struct Swings {
    std::vector<Sample> samples;
    std::uint32_t writes = 0;  // changes of the arm's pose
  };

  // A new swing of the arm on each of ten frames, each from where the ones before left it,
  // some delayed or looping, and slides of a knob on the arm (whose world moves read the arm
  // between swings); sampled every frame until all end. With callbacks, every tween has one
  // (an empty OnKill).
  Swings Swing(bool callbacks) {
    engine::Transform& arm = Box({}, "Arm");
    engine::Transform& knob = Box({}, "Knob");
    knob.SetParent(&arm, false);
    const std::uint32_t versions = arm.poseVersion();
    const Ease eases[] = {Ease::OutSine, Ease::Linear, Ease::OutBack, Ease::InOutQuad};
    Swings out;
    for (int frame = 0; frame < 30; ++frame) {
      std::vector<Tween> made;
      if (frame == 0) made.push_back(Tween::Move(knob, {4, 1, 0}, 2));
      if (frame < 10) {
        Tween swing = Tween::LocalRotate(arm, Vector3{0, 0, frame % 2 ? 0.0f : -60.0f}, 0.6f)
                          .SetEase(eases[frame % 4]);
        if (frame == 3) swing.SetDelay(0.25f);
        if (frame == 5) swing.SetLoops(2, LoopType::Yoyo);
        made.push_back(swing);
      }
      if (frame == 6)
        made.push_back(Tween::Move(knob, {1, 0, 0}, 0.25f).SetLoops(3, LoopType::Incremental).SetRelative());
      if (callbacks)
        for (Tween& tween : made) tween.OnKill([] {});
      Run(kFrame);
      const Quaternion q = arm.localRotation();
      const Vector3 p = knob.position();
      out.samples.push_back({q.q.w, q.q.x, q.q.y, q.q.z, p.x, p.y, p.z});
    }
    out.writes = arm.poseVersion() - versions;
    EXPECT_EQ(ActiveTweens(), 0);
    return out;
  }
};

// Only the last write of a value in a pass can be seen; the ones before it are skipped when
// nothing runs between them. What is shown stays the same to the bit.
TEST_F(TweenOverwrites, StackedSwingsShowWhatEachShownInTurnWould) {
  const Swings shown = Swing(true);
  const Swings stacked = Swing(false);
  EXPECT_TRUE(shown.samples == stacked.samples);
  // Twice a frame at most (the one before a fresh swing, which starts from it, and the last)
  // instead of once for every live swing.
  EXPECT_LE(stacked.writes, shown.writes / 2);
}

TEST_F(TweenOverwrites, WhatRunsBetweenTwoWritesSeesTheFirst) {
  engine::Transform& box = Box();
  engine::Transform& other = Box();
  Tween::Move(box, {8, 0, 0}, 1).SetEase(Ease::Linear);
  std::vector<float> seen_x;
  Tween::Move(other, {1, 0, 0}, 1).OnUpdate([&] { seen_x.push_back(box.position().x); });
  Tween::Move(box, {8, 0, 0}, 2).SetEase(Ease::Linear);  // starts from the first move's 1
  Run(0.25);
  Tween::Move(box, {20, 0, 0}, 0.5f).SetEase(Ease::Linear);  // starts from the last write
  Run(0.25);
  // Each frame the first move writes 1, 2, 3, 4 and the callback sees it; the second writes
  // 1 + 7 t / 2 over it: 1.4375, 1.875, 2.3125, 2.75; the third starts from 2.3125 and, after
  // two frames, is half way to 20, over the second (whose write then is skipped).
  EXPECT_THAT(seen_x, ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(box.position().x, 11.15625f);
}

TEST_F(TweenOverwrites, ANextTweenThatCannotShowItsValueHidesNothing) {
  engine::Transform& box = Box();
  Tween::Move(box, {8, 0, 0}, 1).SetEase(Ease::Linear);
  // An ease from outside the list: showing it throws (the pass logs it and stops there).
  Tween::Move(box, {8, 0, 0}, 1).SetEase(static_cast<Ease>(999));
  Run(0.25);
  EXPECT_EQ(box.position().x, 2) << "the first move's 1 and 2 were skipped for a write that never came";
}

TEST_F(TweenOverwrites, ACallbackMaySetItsOwnSlotWhileItRuns) {
  Tween replaced, cleared, other;
  replaced = Tween::Value(0.0f, 1.0f, 1, [](float) {}).OnUpdate([&] {
    seen.push_back("first");
    replaced.OnUpdate(Note("second"));
  });
  cleared = Tween::Value(0.0f, 1.0f, 1, [](float) {}).OnUpdate([&] {
    seen.push_back("once");
    cleared.OnUpdate(nullptr);
  });
  other = Tween::Value(0.0f, 1.0f, 1, [](float) {}).OnUpdate([&] {
    seen.push_back("kept");
    other.OnComplete(Note("done"));
  });
  Run(0.25);
  EXPECT_THAT(seen, ElementsAre("first", "once", "kept", "second", "kept"));
  seen.clear();
  Run(1);
  EXPECT_THAT(seen, ElementsAre("second", "kept", "second", "kept", "second", "kept", "second", "kept", "second",
                                "kept", "second", "kept", "done"));
}

}  // namespace
}  // namespace enginetest
