/*
 * Turns the text of a scripted swipe target into a screen point: the index is parsed first, then
 * the car is looked up by object name among the children of the level builder's car parent. The
 * syntax check and the lookup share one parser, so a text the check accepts is not refused later
 * for its form. Nothing is cached, so a point is good only while car and camera stay put.
 */
#include "game/gameplay/swipe_targets.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/gameplay/level_generator.h"
#include "game/gameplay/touch_detect_controller.h"

namespace {
constexpr std::string_view kCar = "car ";

// The whole rest must be a non-negative int: "car 7" gives 7, while "car ", "car 7x", "car -1" and
// a number too large for int give nothing.
std::optional<int> CarIndex(std::string_view target) {
  if (!target.starts_with(kCar)) return std::nullopt;
  const std::string_view digits = target.substr(kCar.size());
  int index = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0)
    return std::nullopt;
  return index;
}

// The swipe input's own camera comes first, so that the point found here leads back through the
// same view when it is pressed.
engine::Ref<engine::Camera> PlayCamera(engine::World& world) {
  if (TouchDetectController::Inst && TouchDetectController::Inst->mainCam) return TouchDetectController::Inst->mainCam;
  const auto camera = world.FindWithTag("MainCamera");
  return camera ? camera->GetComponent<engine::Camera>() : engine::Ref<engine::Camera>();
}
}  // namespace

std::string CheckSwipeTarget(std::string_view target) {
  return CarIndex(target) ? std::string() : std::string("expected \"car N\" (N: the car's record index)");
}

std::optional<engine::Vector2> SwipeTargetPoint(engine::World& world, std::string_view target) {
  const auto index = CarIndex(target);
  const auto builder = LevelGenerator::Instance();
  const auto camera = PlayCamera(world);
  if (!index || !builder || !builder->carObjectParent || !camera) return std::nullopt;
  const auto& parent = builder->carObjectParent->transform();
  // Rebuilt from the number, so "car 07" also finds the car named "7".
  const std::string name = std::to_string(*index);
  for (int i = 0; i < parent.childCount(); ++i) {
    const engine::GameObject& car = parent.GetChild(i).gameObject();
    if (car.name() != name || !car.activeInHierarchy()) continue;
    const auto collider = car.GetComponent<engine::BoxCollider>();
    if (!collider) return std::nullopt;
    const engine::Bounds box = collider->bounds();
    const engine::Vector3 screen =
        camera->WorldToScreenPoint({box.center.x, box.max().y, box.center.z});
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > static_cast<float>(camera->pixelWidth) ||
        screen.y > static_cast<float>(camera->pixelHeight))
      return std::nullopt;
    return engine::Vector2{screen.x, screen.y};
  }
  return std::nullopt;
}
