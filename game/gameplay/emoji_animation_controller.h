#pragma once
// The emoji bubble over a car: pops up above it, holds, fades out and destroys itself. It is
// a child of the car, so it goes with the car, but keeps one world tilt towards the camera
// whatever the car does beneath it. The picture is a world-space quad whose renderer shows
// the sprite's texture.
#include <array>
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/sequence.h"
#include "engine/ui/sprite.h"
#include "game/base/singleton_component.h"

struct EmojiAnimationDef {
  float rise = 30;                       // world units above the given position
  float popScale = 10;                   // local scale at the end of the pop
  float popSeconds = 0.4f;               // seconds of the pop from scale zero
  float holdSeconds = 2;                 // seconds shown at full size
  float fadeSeconds = 1;                 // seconds of the fade to transparent
  engine::Vector3 worldTilt{64, 0, 0};   // world Euler angles, degrees, kept every frame
  float hornDelaySeconds = 0.6f;         // seconds before the horn blink's fade
  float hornFadeSeconds = 0.5f;          // seconds of the horn blink's fade
};

constexpr EmojiAnimationDef DefaultEmojiAnimationDef() { return {}; }

class EmojiAnimationController : public SingletonComponent<EmojiAnimationController> {
 public:
  // Set on the template: the quad that shows the picture.
  engine::Ref<engine::MeshRenderer> spriteRenderer;

  // Shows sprite risen above worldPosition, then the pop, hold and fade (3.4 s with the
  // defaults); the emoji's object is destroyed when it ends.
  void Up_Animation(const engine::Sprite& sprite, engine::Vector3 worldPosition);
  // Fades the picture out after a short delay and destroys the object.
  void Set_Horn_Blink_Animation();

  // The running pop-and-fade; inactive before Up_Animation and after it ends.
  const engine::Sequence& Animation() const { return _animation; }
  float Alpha() const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void SetAlpha(float alpha);
  void KeepTilt();
  // Whether this transform and its parents are those of the last check that kept the tilt,
  // at the same pose versions: the world rotation is then the one found then.
  bool ChainAsChecked() const;
  void RememberChain();

  const engine::Vector3 _wordRot = DefaultEmojiAnimationDef().worldTilt;
  const engine::Quaternion _tilt = engine::Quaternion::Euler(_wordRot);
  struct ChainLink {
    const engine::Transform* transform = nullptr;
    std::uint32_t version = 0;
  };
  static constexpr int kMaxCheckedChain = 8;  // deeper chains are checked every time
  std::array<ChainLink, kMaxCheckedChain> _checkedChain{};
  int _checkedDepth = 0;  // 0: nothing remembered
  engine::Sequence _animation;
};
