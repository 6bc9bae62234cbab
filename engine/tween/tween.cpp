/*
 * Makes tweens and hands them to a world's TweenManager, whose passes then run them. Transform
 * properties go through one template that pairs a getter with a setter, while values and paths
 * have cores of their own. All of them end in Start, which registers the core and returns a weak
 * handle. KillTweensOf goes the other way, from an object to its world and that world's manager.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/detail/path_tween.h"
#include "engine/tween/detail/property_tween.h"

namespace engine {
namespace {

// A tween of one property of a transform, reached through a weak reference and its
// accessors; the transform is its target. The setters store the value without reading the
// one before (the world ones read the parents).
template <class T, auto Get, auto Set>
class TransformTween final : public TweenCore {
 public:
  TransformTween(const Ref<Transform>& transform, T to, float seconds) : transform_(transform), span_(to) {
    duration = seconds;
    SetTarget(transform);
    // sink() reads transform_, which the initialiser list has already set.
    SetTargetSink(sink());
  }
  // Each instantiation has its own kTag, so two tweens of the same property of one transform have
  // equal sinks, while a local and a world rotation differ. TweenManager::HiderOf relies on this
  // to leave out values that a later tween overwrites in the same pass.
  TweenSink sink() const override { return {transform_.Get(), &kTag}; }

 protected:
  // Start value and relative flag are taken together here, so a change to the flag after this
  // would not reach the span. With the transform gone, a default T stands in for the start value.
  void Capture() override {
    const Transform* t = transform_.Get();
    span_.Capture(t ? (t->*Get)() : T{}, relative);
  }
  void Apply(float eased, int loop, bool) override {
    if (Transform* t = transform_.Get()) (t->*Set)(span_.At(eased, loop, loop_type == LoopType::Incremental));
  }

 private:
  static constexpr char kTag = 0;  // its address tells the property
  Ref<Transform> transform_;
  ValueSpan<T> span_;
};

World& WorldOf(Transform& transform) { return transform.gameObject().world(); }

// The transform must already be owned by a shared_ptr, as shared_from_this throws
// std::bad_weak_ptr otherwise; a transform's own constructor is therefore too early to start a
// tween on it.
Ref<Transform> RefTo(Transform& transform) {
  return Ref<Transform>(std::static_pointer_cast<Transform>(transform.shared_from_this()));
}

// Get and Set: the property's accessors (&Transform::localRotation, &Transform::SetLocalRotation).
template <auto Get, auto Set, class T>
std::shared_ptr<TweenCore> MakeTransformTween(Transform& transform, T to, float seconds) {
  return std::make_shared<TransformTween<T, Get, Set>>(RefTo(transform), to, std::max(0.0f, seconds));
}

}  // namespace

Tween Tween::Start(World& world, std::shared_ptr<TweenCore> core) {
  // With 0 as the first argument, std::max turns both a negative and a NaN duration into 0.
  // StartValue passes its seconds on unclamped and depends on this line.
  core->duration = std::max(0.0f, core->duration);
  // The manager's list takes a shared reference that keeps the core alive after this call; the
  // returned handle holds only a weak one. Moving core into Add would leave nothing to make the
  // handle from.
  TweenManager::Of(world).Add(core);
  return Tween(core);
}

Tween Tween::StartValue(World& world, std::unique_ptr<ValueTrack> track, float seconds) {
  return Start(world, std::make_shared<PropertyTween>(std::move(track), seconds));
}

Tween Tween::StartOn(Transform& transform, std::shared_ptr<TweenCore> core) {
  core->SetTarget(RefTo(transform));
  return Start(transform.gameObject().world(), std::move(core));
}

Tween Tween::Move(Transform& transform, Vector3 to, float seconds) {
  return Start(WorldOf(transform),
               MakeTransformTween<&Transform::position, &Transform::SetPosition>(transform, to, seconds));
}

Tween Tween::LocalMove(Transform& transform, Vector3 to, float seconds) {
  return Start(WorldOf(transform),
               MakeTransformTween<&Transform::localPosition, &Transform::SetLocalPosition>(transform, to, seconds));
}

// The angles become a single end rotation, so whole turns are lost: from no rotation, 270 degrees
// about one axis plays as 90 degrees the other way, and 360 does not turn at all.
Tween Tween::Rotate(Transform& transform, Vector3 euler_degrees, float seconds) {
  return Rotate(transform, Quaternion::Euler(euler_degrees), seconds);
}

Tween Tween::Rotate(Transform& transform, Quaternion to, float seconds) {
  return Start(WorldOf(transform),
               MakeTransformTween<&Transform::rotation, &Transform::SetRotation>(transform, to, seconds));
}

Tween Tween::LocalRotate(Transform& transform, Vector3 euler_degrees, float seconds) {
  return LocalRotate(transform, Quaternion::Euler(euler_degrees), seconds);
}

Tween Tween::LocalRotate(Transform& transform, Quaternion to, float seconds) {
  return Start(WorldOf(transform),
               MakeTransformTween<&Transform::localRotation, &Transform::SetLocalRotation>(transform, to, seconds));
}

Tween Tween::Scale(Transform& transform, Vector3 to, float seconds) {
  return Start(WorldOf(transform),
               MakeTransformTween<&Transform::localScale, &Transform::SetLocalScale>(transform, to, seconds));
}

Tween Tween::Scale(Transform& transform, float uniform, float seconds) {
  return Scale(transform, Vector3(uniform, uniform, uniform), seconds);
}

// A negative look_ahead becomes 0, which leaves the transform's rotation alone.
Tween Tween::Path(Transform& transform, std::vector<Vector3> points, float seconds, PathType type, float look_ahead) {
  return StartOn(transform, std::make_shared<PathTween>(RefTo(transform), std::move(points),
                                                        std::max(0.0f, seconds), type, std::max(0.0f, look_ahead)));
}

Tween Tween::Fade(Ref<Object> target, std::function<float()> get_alpha, std::function<void(float)> set_alpha,
                  float to, float seconds) {
  // To registers the tween in World::Current(), not in a world found from the target, so the two
  // must be the same world for KillTweensOf to find the fade through a game object or component.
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
  // An object that is neither a game object nor a component is looked up in the current world;
  // without one there is nothing to search.
  if (!world) return 0;
  // GetService rather than TweenManager::Of, which would make a manager just to find it empty;
  // null here means 0 killed.
  TweenManager* manager = world->GetService<TweenManager>();
  return manager ? manager->KillTweensOf(target, complete) : 0;
}

}  // namespace engine
