#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/detail/path_tween.h"
#include "engine/tween/detail/property_tween.h"

namespace engine {
namespace {

// A property of a transform, reached through a weak reference and its accessors.
template <class T>
class TransformTrack final : public ValueTrack {
 public:
  using Getter = T (Transform::*)() const;
  using Setter = void (Transform::*)(T);
  TransformTrack(Ref<Transform> transform, Getter get, Setter set, T to)
      : transform_(std::move(transform)), get_(get), set_(set), span_(to) {}

  void Capture(bool relative) override {
    const Transform* t = transform_.Get();
    span_.Capture(t ? (t->*get_)() : T{}, relative);
  }
  void Show(float eased, int loop, bool incremental) override {
    if (Transform* t = transform_.Get()) (t->*set_)(span_.At(eased, loop, incremental));
  }

 private:
  Ref<Transform> transform_;
  Getter get_;
  Setter set_;
  ValueSpan<T> span_;
};

template <class T>
std::shared_ptr<PropertyTween> TransformTween(Transform& transform, T (Transform::*get)() const,
                                              void (Transform::*set)(T), T to, float seconds) {
  auto track = std::make_unique<TransformTrack<T>>(transform.SelfAs<Transform>(), get, set, to);
  return std::make_shared<PropertyTween>(std::move(track), std::max(0.0f, seconds));
}

}  // namespace

Tween Tween::Start(World& world, std::shared_ptr<TweenCore> core) {
  core->duration = std::max(0.0f, core->duration);
  TweenManager::Of(world).Add(core);
  return Tween(core);
}

Tween Tween::StartValue(World& world, std::unique_ptr<ValueTrack> track, float seconds) {
  return Start(world, std::make_shared<PropertyTween>(std::move(track), seconds));
}

Tween Tween::StartOn(Transform& transform, std::shared_ptr<TweenCore> core) {
  core->SetTarget(transform.SelfAs<Transform>());
  return Start(transform.gameObject().world(), std::move(core));
}

Tween Tween::Move(Transform& transform, Vector3 to, float seconds) {
  return StartOn(transform, TransformTween(transform, &Transform::position, &Transform::SetPosition, to, seconds));
}

Tween Tween::LocalMove(Transform& transform, Vector3 to, float seconds) {
  return StartOn(transform,
                 TransformTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, to, seconds));
}

Tween Tween::Rotate(Transform& transform, Vector3 euler_degrees, float seconds) {
  return Rotate(transform, Quaternion::Euler(euler_degrees), seconds);
}

Tween Tween::Rotate(Transform& transform, Quaternion to, float seconds) {
  return StartOn(transform, TransformTween(transform, &Transform::rotation, &Transform::SetRotation, to, seconds));
}

Tween Tween::LocalRotate(Transform& transform, Vector3 euler_degrees, float seconds) {
  return LocalRotate(transform, Quaternion::Euler(euler_degrees), seconds);
}

Tween Tween::LocalRotate(Transform& transform, Quaternion to, float seconds) {
  return StartOn(transform,
                 TransformTween(transform, &Transform::localRotation, &Transform::SetLocalRotation, to, seconds));
}

Tween Tween::Scale(Transform& transform, Vector3 to, float seconds) {
  return StartOn(transform, TransformTween(transform, &Transform::localScale, &Transform::SetLocalScale, to, seconds));
}

Tween Tween::Scale(Transform& transform, float uniform, float seconds) {
  return Scale(transform, Vector3(uniform, uniform, uniform), seconds);
}

Tween Tween::Path(Transform& transform, std::vector<Vector3> points, float seconds, PathType type, float look_ahead) {
  return StartOn(transform, std::make_shared<PathTween>(transform.SelfAs<Transform>(), std::move(points),
                                                        std::max(0.0f, seconds), type, std::max(0.0f, look_ahead)));
}

Tween Tween::Fade(Ref<Object> target, std::function<float()> get_alpha, std::function<void(float)> set_alpha,
                  float to, float seconds) {
  return To<float>(std::move(get_alpha), std::move(set_alpha), to, seconds).SetTarget(std::move(target));
}

int Tween::KillTweensOf(const Object& target, bool complete) {
  World* world = nullptr;
  if (const auto* object = dynamic_cast<const GameObject*>(&target))
    world = &object->world();
  else if (const auto* component = dynamic_cast<const Component*>(&target))
    world = &component->gameObject().world();
  else if (World::HasCurrent())
    world = &World::Current();
  if (!world) return 0;
  TweenManager* manager = world->GetService<TweenManager>();
  return manager ? manager->KillTweensOf(target, complete) : 0;
}

}  // namespace engine
