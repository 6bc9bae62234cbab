#pragma once
// Shared fixture of the physics tests: one fixed step per frame, and boxes made in one line.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "support/world_fixture.h"

namespace enginetest {

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float epsilon = 1e-4f) {
  if (engine::Approximately(actual, expected, epsilon)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class PhysicsFixture : public WorldFixture {
 protected:
  PhysicsFixture() { clock().SetFrameSeconds(0.02); }  // exactly one fixed step per frame

  struct BoxSpec {
    engine::Vector3 position{};
    engine::Vector3 size{1, 1, 1};
    engine::Vector3 euler{};  // degrees
    int layer = engine::LayerMask::kDefault;
    bool trigger = false;
  };

  // An object at spec.position with a box collider of spec.size around its pivot.
  engine::Ref<engine::BoxCollider> Box(std::string name, const BoxSpec& spec, engine::Transform* parent = nullptr) {
    auto object = Make(std::move(name), parent);
    object->transform().SetPosition(spec.position);
    object->transform().SetEulerAngles(spec.euler);
    object->SetLayer(spec.layer);
    auto box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(spec.size);
    box->isTrigger = spec.trigger;
    return box;
  }
};

}  // namespace enginetest
