#pragma once
// Sequences: tweens and callbacks laid on one timeline, played as one tween.
//
//   Sequence::Create()
//       .Append(Tween::Scale(emoji, 10, 0.4f))
//       .AppendInterval(2)
//       .Append(Tween::Fade(...))
//       .SetEase(Ease::OutBack)      // over the whole 3.4 s
//       .OnComplete([] { ... });
//
// A member must be fresh (made this frame, not yet run); it is taken out of the world's
// own list and played by the sequence. Its start values are taken when the timeline first
// reaches it. The sequence's ease (default Linear) shapes the timeline as a whole; members
// keep their own eases. The sequence dies silently when its target or any member's target
// is destroyed. Members cannot loop without end; the sequence itself can (Incremental
// loops count as Restart for a sequence).
#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class SequenceCore;

class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;  // refers to no sequence: inactive

  // An empty sequence in the current world; it plays at once, like any tween.
  static Sequence Create();
  static Sequence Create(World& world);

  // --- Building (times in seconds of the sequence's timeline)
  Sequence& Append(const Tween& tween);               // after everything so far
  Sequence& Join(const Tween& tween);                 // with the last appended or inserted tween
  Sequence& Insert(float at_seconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at_seconds, std::function<void()> callback);

  // A plain handle to the same tween (to keep it in a Tween field or nest it).
  operator Tween() const { return Tween(core_); }  // NOLINT: a sequence is a tween

 private:
  explicit Sequence(std::weak_ptr<TweenCore> core) : TweenHandle(std::move(core)) {}
  std::shared_ptr<SequenceCore> LockSequence() const;
};

}  // namespace engine
