/*
 * Moves one coin with two tweens: a scatter to a random offset, then a flight that destroys the
 * coin as it completes. Both act on the transform that Moved picks, which is the rectangle's if
 * one was found on waking and the component's own otherwise.
 */
#include "game/screens/coin_move_animation.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace {
constexpr float kCentre = 0.00001f;  // points closer to the circle's centre give no direction

// A uniform point inside the unit circle.
engine::Vector2 InsideUnitCircle() {
  const float angle = engine::Random::Value() * 2 * std::numbers::pi_v<float>;
  // The square root spreads the points evenly over the area: a draw of 0.25 gives radius 0.5, and
  // that inner circle holds a quarter of the area.
  const float radius = std::sqrt(engine::Random::Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}
}  // namespace

void CoinMoveAnimation::Awake() { rectTransform = GetComponent<engine::RectTransform>(); }

engine::Transform& CoinMoveAnimation::Moved() const { return rectTransform ? rectTransform->transform() : transform(); }

engine::Vector3 CoinMoveAnimation::GetRandomPosition() const {
  const engine::Vector2 point = InsideUnitCircle();
  const float length = point.Magnitude();
  // Dividing by the length keeps only the direction, so each scatter covers the same distance; the
  // test avoids a division by zero.
  const engine::Vector2 direction = length < kCentre ? engine::Vector2{} : point / length * kScatterDistance;
  const engine::Vector3 from = Moved().position();
  return {from.x + direction.x, from.y + direction.y, from.z};
}

void CoinMoveAnimation::MoveToRandomPosition(float duration) {
  engine::Tween::Move(Moved(), GetRandomPosition(), duration).SetEase(engine::Ease::OutQuad);
}

void CoinMoveAnimation::MoveToTarget(const engine::Ref<engine::RectTransform>& target, float duration) {
  if (!target) return;
  target->Sync();
  // The callback holds a reference it can test, as the coin may be destroyed before the tween
  // completes.
  engine::Ref<engine::GameObject> coin = gameObject().SelfRef();
  engine::Tween::Move(Moved(), target->transform().position(), duration)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([coin] {
        if (coin) coin->world().Destroy(*coin);
      });
}
