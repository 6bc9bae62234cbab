#pragma once
// Tweens: values moved over game time along an ease.
//
//   Tween::Move(car.transform(), target, 0.4f).SetEase(Ease::Linear).OnComplete([] { ... });
//   Tween::Value(0, 120, 0.4f, [&](int v) { label = "+" + std::to_string(v); });
//   Tween::Path(person, points, 3.0f, PathType::CatmullRom, 0.0001f);
//
// Times are seconds of game time (World::deltaTime), or of physics steps with
// SetUpdate(UpdateType::Fixed). A tween plays as soon as it is made; it takes its start
// value when it first runs (after its delay), not when it is made. The default ease is
// OutQuad. Transform tweens target their transform: they die silently when it is destroyed.
// When and in which phase tweens run: tween_manager.h; timeline and callbacks: tween_handle.h.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/path.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_track.h"

namespace engine {

class Sequence;

class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;  // refers to no tween: inactive

  // --- Transforms (seconds > 0; 0 jumps to the end at the first run)
  static Tween Move(Transform& transform, Vector3 to, float seconds);       // world position
  static Tween LocalMove(Transform& transform, Vector3 to, float seconds);  // local position
  // Rotations turn the shortest way to the end rotation (Euler angles in degrees); with
  // SetRelative they turn by the given rotation in the start rotation's own frame.
  static Tween Rotate(Transform& transform, Vector3 euler_degrees, float seconds);  // world
  static Tween Rotate(Transform& transform, Quaternion to, float seconds);
  static Tween LocalRotate(Transform& transform, Vector3 euler_degrees, float seconds);
  static Tween LocalRotate(Transform& transform, Quaternion to, float seconds);
  static Tween Scale(Transform& transform, Vector3 to, float seconds);  // local scale
  static Tween Scale(Transform& transform, float uniform, float seconds);
  // The world position from where it stands at the first run through the points, at a
  // constant speed. look_ahead > 0 (a fraction of the path's length, e.g. 0.02) turns the
  // transform to face the point that far ahead on the path; 0 leaves its rotation alone.
  static Tween Path(Transform& transform, std::vector<Vector3> points, float seconds,
                    PathType type = PathType::Linear, float look_ahead = 0);

  // --- Values (float, int, Vector2, Vector3, Quaternion; int values are rounded)
  // From the getter's value at the first run to `to`.
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  T to, float seconds) {
    return StartValue(World::Current(), std::make_unique<PropertyTrack<T>>(std::move(getter), std::move(setter), to),
                      seconds);
  }
  // From `from` to `to`; the setter gets every value.
  template <class T>
  static Tween Value(T from, T to, float seconds, std::type_identity_t<std::function<void(T)>> setter) {
    return To<T>([from] { return from; }, std::move(setter), to, seconds);
  }
  // An alpha (0..1) of a target that has one; dies silently with the target.
  static Tween Fade(Ref<Object> target, std::function<float()> get_alpha, std::function<void(float)> set_alpha,
                    float to, float seconds);

  // --- By target
  // Kills the top-level tweens whose target is the object, or a component of the object
  // (its transform's moves, say) when it is a game object. Returns how many.
  static int KillTweensOf(const Object& target, bool complete = false);

 private:
  friend class Sequence;
  explicit Tween(std::weak_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}
  static Tween Start(World& world, std::shared_ptr<TweenCore> core);
  static Tween StartOn(Transform& transform, std::shared_ptr<TweenCore> core);
  static Tween StartValue(World& world, std::unique_ptr<ValueTrack> track, float seconds);
};

}  // namespace engine
