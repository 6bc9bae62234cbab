/*
 * Runs an emoji bubble from its pop to its own destruction while holding its world rotation fixed.
 * Up_Animation places the bubble, sets its picture and keeps one sequence that scales, waits,
 * fades and then destroys the object, while Set_Horn_Blink_Animation runs only a delayed fade with
 * the same ending. Apart from these, Start and LateUpdate call KeepTilt, which remembers the
 * transform's parent chain with its pose versions and skips the rotation check while that chain is
 * unchanged.
 */
#include "game/gameplay/emoji_animation_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite_library.h"

namespace {
constexpr float kTiltTolerance = 0.01f;  // degrees off the world tilt that are put right
}

void EmojiAnimationController::Up_Animation(const engine::Sprite& sprite, engine::Vector3 worldPosition) {
  constexpr EmojiAnimationDef def = DefaultEmojiAnimationDef();
  engine::World& world = gameObject().world();
  engine::Transform& self = transform();
  self.SetPosition(worldPosition + engine::Vector3{0, def.rise, 0});
  if (spriteRenderer) {
    const engine::SpriteEntry* picture = engine::SpriteLibrary::Of(world).Find(sprite.name);
    spriteRenderer->material()->SetMainTexture(picture ? picture->texture : nullptr);
    // A missing picture shows nothing rather than a bare quad.
    spriteRenderer->SetEnabled(picture != nullptr);
  }
  self.SetLocalScale(engine::Vector3::Zero());
  self.SetEulerAngles(_wordRot);

  // An earlier sequence left running would go on scaling this transform and would destroy the
  // object at its own end, in the middle of the new animation.
  _animation.Kill();
  // The end callback holds this reference by value and tests it, because the object may already
  // have been destroyed with its car.
  engine::Ref<engine::GameObject> object = gameObject().SelfRef();
  auto sequence = engine::Sequence::Create(world);
  sequence.Append(engine::Tween::Scale(self, def.popScale, def.popSeconds)).AppendInterval(def.holdSeconds);
  // Both branches add fadeSeconds, so the bubble lives 0.4 + 2 + 1 = 3.4 s with or without a
  // renderer.
  if (spriteRenderer)
    sequence.Append(engine::Tween::Fade(
        spriteRenderer, [this] { return Alpha(); }, [this](float alpha) { SetAlpha(alpha); }, 0, def.fadeSeconds));
  else
    sequence.AppendInterval(def.fadeSeconds);
  // The ease shapes the whole timeline; the steps keep the default ease.
  sequence.SetEase(engine::Ease::OutBack).SetTarget(object).OnComplete([object] {
    if (object) object->world().Destroy(*object);
  });
  _animation = sequence;
}

void EmojiAnimationController::Set_Horn_Blink_Animation() {
  constexpr EmojiAnimationDef def = DefaultEmojiAnimationDef();
  engine::Ref<engine::GameObject> object = gameObject().SelfRef();
  if (!spriteRenderer) return;
  // Alpha and SetAlpha are the getter and setter of the fade, which therefore starts from the
  // material's current alpha. The tween is tied to the object but not kept in _animation, so
  // Animation() does not report it.
  engine::Tween::Fade(
      spriteRenderer, [this] { return Alpha(); }, [this](float alpha) { SetAlpha(alpha); }, 0, def.hornFadeSeconds)
      .SetDelay(def.hornDelaySeconds)
      .SetTarget(object)
      .OnComplete([object] {
        if (object) object->world().Destroy(*object);
      });
}

float EmojiAnimationController::Alpha() const { return spriteRenderer ? spriteRenderer->material()->color.a : 0; }

void EmojiAnimationController::SetAlpha(float alpha) {
  if (spriteRenderer) spriteRenderer->material()->color.a = alpha;
}

void EmojiAnimationController::Start() { KeepTilt(); }

void EmojiAnimationController::LateUpdate() { KeepTilt(); }

// A check that puts the tilt right is followed by a full one: the rotation read back may
// still be off by rounding, and then it is set again as every frame before.
void EmojiAnimationController::KeepTilt() {
  if (ChainAsChecked()) return;
  engine::Transform& self = transform();
  if (engine::Quaternion::Angle(self.rotation(), _tilt) > kTiltTolerance) {
    self.SetRotation(_tilt);
    _checkedDepth = 0;
    return;
  }
  RememberChain();
}

bool EmojiAnimationController::ChainAsChecked() const {
  int depth = 0;
  for (const engine::Transform* t = &transform(); t; t = t->parent(), ++depth) {
    // With _checkedDepth at 0 this returns false on the first pass, which forces a full check. It
    // also keeps the index inside the array, as _checkedDepth never passes kMaxCheckedChain.
    if (depth >= _checkedDepth) return false;
    const ChainLink& link = _checkedChain[static_cast<std::size_t>(depth)];
    if (link.transform != t || link.version != t->poseVersion()) return false;
  }
  // A chain that has become shorter can match every link it still has. Two transforms against a
  // remembered three end the loop with depth 2, and the count tells them apart.
  return depth == _checkedDepth;
}

void EmojiAnimationController::RememberChain() {
  _checkedDepth = 0;
  for (const engine::Transform* t = &transform(); t; t = t->parent()) {
    // A ninth transform has no slot, so the whole chain is forgotten and the angle is measured
    // again on the next frame.
    if (_checkedDepth == kMaxCheckedChain) {
      _checkedDepth = 0;
      return;
    }
    _checkedChain[static_cast<std::size_t>(_checkedDepth++)] = {t, t->poseVersion()};
  }
}
