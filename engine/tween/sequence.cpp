/*
 * Turns each fluent call into an entry on a shared timeline core, at a time worked out from what
 * that core already holds. The builders lock the core first, so on a dead or empty handle they add
 * nothing and still return the handle for chaining.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/tween/detail/sequence_core.h"

namespace engine {

Sequence Sequence::Create() { return Create(World::Current()); }

Sequence Sequence::Create(World& world) {
  auto core = std::make_shared<SequenceCore>();
  TweenManager::Of(world).Add(core);
  return Sequence(core);
}

// The unchecked cast relies on Create passing a SequenceCore to the private constructor.
std::shared_ptr<SequenceCore> Sequence::LockSequence() const { return std::static_pointer_cast<SequenceCore>(Lock()); }

Sequence& Sequence::Append(const Tween& tween) {
  if (auto s = LockSequence()) s->Add(s->duration, tween.Lock());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto s = LockSequence()) s->Add(s->lastStart(), tween.Lock());
  return *this;
}

Sequence& Sequence::Insert(float at_seconds, const Tween& tween) {
  if (auto s = LockSequence()) s->Add(at_seconds, tween.Lock());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A negative interval counts as 0, so it cannot pull the timeline's end back.
  if (auto s = LockSequence()) s->AddInterval(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto s = LockSequence()) s->AddCallback(s->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at_seconds, std::function<void()> callback) {
  if (auto s = LockSequence()) s->AddCallback(at_seconds, std::move(callback));
  return *this;
}

}  // namespace engine
