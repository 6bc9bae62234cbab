#pragma once
// Shared by the tween tests: a world stepping 1/8 s frames, boxes to move, and a list of
// the callbacks seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "support/world_fixture.h"

namespace enginetest {

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float epsilon = 1e-3f) {
  if (engine::Approximately(actual, expected, epsilon)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class TweenFixture : public WorldFixture {
 protected:
  static constexpr double kFrame = 0.125;  // seconds; exact in binary, so samples land on frames

  TweenFixture() { clock().SetFrameSeconds(kFrame); }

  // A new root object at a position; its transform.
  engine::Transform& Box(engine::Vector3 at = {}, std::string name = "Box") {
    auto object = Make(std::move(name));
    object->transform().SetPosition(at);
    return object->transform();
  }
  // Frames for a span of seconds.
  void Run(double seconds) { world.RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }
  // A callback that notes its name.
  std::function<void()> Note(std::string name) {
    return [this, name] { seen.push_back(name); };
  }
  int ActiveTweens() { return engine::TweenManager::Of(world).activeCount(); }

  std::vector<std::string> seen;
};

}  // namespace enginetest
