// Swings of one arm started one after another, each hiding the ones before it: the hidden
// ones are left unvisited while they stay hidden and come back, clocks caught up, when what
// hid them stops (killed, paused, completed, its target destroyed) or when they are changed
// themselves. Every case is played twice: with an empty OnKill on every swing (nothing is
// ever hidden) and without; the arm's pose, the handles' answers and the callbacks seen
// must be the same in both, to the bit.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tween_fixture.h"

namespace enginetest {
namespace {

using engine::Ease;
using engine::Quaternion;
using engine::Tween;
using engine::Vector3;

class TweenShades : public TweenFixture {
 public:
  static constexpr int kSwings = 6;  // one a frame from frame 0
  static constexpr int kFrames = 32;

  struct Scene {
    engine::Ref<engine::GameObject> arm, other;
    std::vector<Tween> swings;  // in the order made
  };
  struct Case {
    const char* name;
    // Runs at the start of every frame; frame counts from 0.
    std::function<void(engine::World&, Scene&, int frame)> act;
    float last_seconds = 1;  // of the last swing
    float pair_seconds = 0;  // > 0: a second swing of this length right after each one, in the same frame
  };
  struct Sample {
    float w = 0, x = 0, y = 0, z = 0;  // the arm's local rotation (zero once it is gone)
    std::vector<bool> active, playing;
    bool operator==(const Sample&) const = default;
  };
  struct Trace {
    std::vector<Sample> samples;
    std::vector<std::string> seen;
    std::uint32_t writes = 0;  // changes of the arm's pose
    bool operator==(const Trace& other) const { return samples == other.samples && seen == other.seen; }
  };

 protected:
  Trace Play(const Case& c, bool callbacks) {
    seen.clear();
    Scene scene{Make("Arm"), Make("Other"), {}};
    const std::uint32_t versions = scene.arm->transform().poseVersion();
    // A tween of another object that reads the arm in every pass, before the swings.
    Tween::Move(scene.other->transform(), {5, 0, 0}, 2).OnUpdate([this, arm = scene.arm] {
      if (arm) seen.push_back("reads " + std::to_string(arm->transform().localRotation().q.z));
    });
    Trace out;
    for (int frame = 0; frame < kFrames; ++frame) {
      if (frame < kSwings) {
        const float seconds = frame + 1 == kSwings ? c.last_seconds : 1.0f;
        Tween swing = Tween::LocalRotate(scene.arm->transform(), Vector3{0, 0, frame % 2 ? -60.0f : -10.0f * frame},
                                         seconds)
                          .SetEase(frame % 2 ? Ease::OutSine : Ease::Linear);
        if (callbacks) swing.OnKill([] {});
        scene.swings.push_back(swing);
        if (c.pair_seconds > 0) {
          Tween second = Tween::LocalRotate(scene.arm->transform(), Vector3{0, 0, 15.0f * frame}, c.pair_seconds);
          if (callbacks) second.OnKill([] {});
          scene.swings.push_back(second);
        }
      }
      c.act(world, scene, frame);
      Run(kFrame);
      Sample s;
      if (scene.arm) {
        const Quaternion q = scene.arm->transform().localRotation();
        s = {q.q.w, q.q.x, q.q.y, q.q.z, {}, {}};
        out.writes = scene.arm->transform().poseVersion() - versions;
      }
      for (const Tween& t : scene.swings) {
        s.active.push_back(t.IsActive());
        s.playing.push_back(t.IsPlaying());
      }
      out.samples.push_back(s);
    }
    if (scene.arm) world.Destroy(*scene.arm);
    if (scene.other) world.Destroy(*scene.other);
    world.Frame();
    EXPECT_EQ(ActiveTweens(), 0) << c.name;
    out.seen = seen;
    return out;
  }
};

// At frame 4, swing 2 hides swings 0 and 1 (3 and 4 have not yet shown over it).
constexpr int kHider = 2, kHidden = 1;

// A case acting on one swing at one frame.
template <class Act>
std::function<void(engine::World&, TweenShades::Scene&, int)> At(int frame, int index, Act act) {
  return [=](engine::World&, TweenShades::Scene& scene, int now) {
    if (now == frame) act(scene.swings[static_cast<std::size_t>(index)]);
  };
}

TEST_F(TweenShades, HiddenSwingsComeBackAsTheyWouldHaveStood) {
  const auto none = [](engine::World&, Scene&, int) {};
  const Case cases[] = {
      {"left alone", none},
      {"the last ends before the ones it hides", none, 0.375f},
      {"the hider killed", At(4, kHider, [](Tween& t) { t.Kill(); })},
      {"the hider completed", At(4, kHider, [](Tween& t) { t.Complete(); })},
      {"the hider paused, then played",
       [](engine::World&, Scene& scene, int frame) {
         if (frame == 4) scene.swings[kHider].Pause();
         if (frame == 7) scene.swings[kHider].Play();
       }},
      {"the hider's ease changed", At(4, kHider, [](Tween& t) { t.SetEase(Ease::InCubic); })},
      {"the hider tied to another object, then that destroyed",
       [](engine::World& world, Scene& scene, int frame) {
         if (frame == 4) scene.swings[kHider].SetTarget(scene.other);
         if (frame == 6) world.Destroy(*scene.other);
       }},
      {"a hidden one killed", At(4, kHidden, [](Tween& t) { t.Kill(); })},
      {"a hidden one completed", At(4, kHidden, [](Tween& t) { t.Complete(); })},
      {"a hidden one paused, then played",
       [](engine::World&, Scene& scene, int frame) {
         if (frame == 4) scene.swings[kHidden].Pause();
         if (frame == 9) scene.swings[kHidden].Play();
       }},
      {"a hidden one given a callback", At(4, kHidden, [](Tween& t) { t.OnUpdate([] {}).OnComplete([] {}); })},
      {"a hidden one made to loop", At(4, kHidden, [](Tween& t) { t.SetLoops(2); })},
      {"all killed by their target, completing",
       [](engine::World&, Scene& scene, int frame) {
         if (frame == 5) Tween::KillTweensOf(*scene.arm, true);
       }},
      {"the arm destroyed",
       [](engine::World& world, Scene& scene, int frame) {
         if (frame == 5) world.Destroy(*scene.arm);
       }},
  };
  for (const Case& c : cases) {
    const Trace shown = Play(c, true);
    const Trace hidden = Play(c, false);
    EXPECT_TRUE(shown == hidden) << c.name;
    EXPECT_EQ(shown.samples.back().active, std::vector<bool>(shown.samples.back().active.size(), false)) << c.name;
  }
  // Left alone, the hidden ones write nothing: about one write a frame instead of one a swing.
  const Trace shown = Play(cases[0], true), hidden = Play(cases[0], false);
  EXPECT_LT(hidden.writes * 2, shown.writes);
}

// Two swings made in each frame, as when two cars near a barrier both ask it to open. Two of
// one length end in the same pass, so the second may be parked right behind the first; one
// of another length only when it ends later. Every swing ends when it would have.
TEST_F(TweenShades, SwingsMadeInPairsEndWhenTheyWouldHave) {
  const auto none = [](engine::World&, Scene&, int) {};
  // Swings 2k and 2k + 1 are made in frame k.
  const Case cases[] = {
      {"pairs of one length", none, 1, 1},
      {"the second of each pair shorter", none, 1, 0.625f},
      {"the second of each pair longer", none, 1, 1.375f},
      {"the last made and every second short", none, 0.375f, 0.375f},
      {"the newest killed", At(4, 9, [](Tween& t) { t.Kill(); })},
      {"a hidden second of a pair killed", At(4, 3, [](Tween& t) { t.Kill(); })},
      {"a hidden one paused, then played",
       [](engine::World&, Scene& scene, int frame) {
         if (frame == 4) scene.swings[4].Pause();
         if (frame == 9) scene.swings[4].Play();
       }},
      {"the arm destroyed",
       [](engine::World& world, Scene& scene, int frame) {
         if (frame == 5) world.Destroy(*scene.arm);
       }},
  };
  for (Case c : cases) {
    if (c.pair_seconds == 0) c.pair_seconds = 1;
    const Trace shown = Play(c, true);
    const Trace hidden = Play(c, false);
    EXPECT_TRUE(shown == hidden) << c.name;
    EXPECT_EQ(shown.samples.back().active, std::vector<bool>(2 * kSwings, false)) << c.name;
  }
}

// Two arms swung in turn, each with a swing that ends before the ones made before it: each
// arm's hidden swings stay behind their own.
TEST_F(TweenShades, TwoArmsKeepTheirOwn) {
  const auto play = [this](bool callbacks) {
    engine::Transform& left = Box({}, "Left");
    engine::Transform& right = Box({}, "Right");
    std::vector<Tween> made;
    std::vector<float> trace;
    for (int frame = 0; frame < 28; ++frame) {
      if (frame < 10) {
        engine::Transform& arm = frame < 5 ? left : right;
        Tween t = Tween::LocalRotate(arm, Vector3{0, 0, frame % 2 ? -60.0f : 45.0f},
                                     frame % 5 == 2 ? 0.25f : 1.0f + 0.0625f * frame);
        if (callbacks) t.OnKill([] {});
        made.push_back(t);
      }
      Run(kFrame);
      trace.push_back(left.localRotation().q.z);
      trace.push_back(right.localRotation().q.z);
      for (const Tween& t : made) trace.push_back(t.IsActive() ? 1.0f : 0.0f);
    }
    EXPECT_EQ(ActiveTweens(), 0);
    return trace;
  };
  EXPECT_EQ(play(false), play(true));
}

}  // namespace
}  // namespace enginetest
