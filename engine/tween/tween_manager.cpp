#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/detail/tween_core.h"
#include "engine/tween/detail/tween_shade.h"

namespace engine {
namespace {

// Entries looked at past a tween for the next one that runs in the pass.
constexpr std::size_t kHideLookAhead = 8;

// Whether the tween runs in a pass of the kind: a top-level tween of it, alive, not paused.
bool RunsIn(const TweenCore& tween, UpdateType type) {
  return !tween.killed() && !tween.inSequence() && tween.update_type == type && !tween.paused();
}

// Matches one way only: a tween on a transform belongs to its game object, but a tween on the game
// object is not found through its transform.
bool IsTweenOf(const TweenCore& tween, const Object& object) {
  const Object* target = tween.targetObject();
  if (!target) return false;
  if (target == &object) return true;
  const auto* component = dynamic_cast<const Component*>(target);
  return component && &component->gameObject() == &object;
}

// An ease Evaluate knows: showing a tween with any other throws.
bool KnownEase(Ease ease) {
  return static_cast<int>(ease) >= 0 && static_cast<int>(ease) <= static_cast<int>(kLastEase);
}

// One pass or kill over the list, counted so that Compact waits for the outermost to end;
// also when a throw leaves it.
class ListPass {
 public:
  explicit ListPass(int& depth) : depth_(depth) { ++depth_; }
  ~ListPass() { --depth_; }
  ListPass(const ListPass&) = delete;
  ListPass& operator=(const ListPass&) = delete;

 private:
  int& depth_;
};

// The manager Of returned last, for the next start in the same world (worlds live on the
// main thread); a manager going away takes itself out.
TweenManager* last_found = nullptr;

}  // namespace

TweenManager::TweenManager(World& world) : world_(world) {
  frame_hook_ = world_.AddPhaseHook(FramePhase::Tweens, [this] { Update(UpdateType::Normal, world_.deltaTime()); });
  fixed_hook_ = world_.AddPhaseHook(FramePhase::FixedStep, [this] { Update(UpdateType::Fixed, world_.deltaTime()); });
}

TweenManager::~TweenManager() {
  if (last_found == this) last_found = nullptr;
  world_.RemovePhaseHook(frame_hook_);
  world_.RemovePhaseHook(fixed_hook_);
}

TweenManager& TweenManager::Of(World& world) {
  if (!last_found || &last_found->world_ != &world) last_found = &world.EnsureService<TweenManager>(world);
  return *last_found;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenManager::Update(UpdateType type, double dt) {
  {
    const ListPass pass(depth_);
    const std::size_t count = tweens_.size();  // tweens made during the pass wait for the next
    for (std::size_t i = 0; i < count; ++i) {
      // A shade a handle has changed lets its tweens go at once: one may now run in this pass.
      if (TweenCore::shadeBreaks() != breaks_seen_) DissolveBroken();
      // The list only grows during the pass (Compact waits for its end), so the tween stays owned.
      TweenCore* tween = tweens_[i].get();
      if (TweenShade* shade = tween->leadingShade(); shade && shade->type() == type) {
        // The parked run to the hider: nothing in it runs but the tween that ends first.
        if (const std::size_t hider = shade->Run(tweens_, dt); hider != TweenShade::kNone) {
          i = hider - 1;
          continue;
        }
      }
      if (tween->killed() || tween->inSequence() || tween->update_type != type) continue;
      if (!tween->TargetsAlive()) {
        tween->DieSilently();
        continue;
      }
      const std::size_t hider = HiderOf(i, count, type);
      tween->Advance(dt, hider == TweenShade::kNone);
      if (hider != TweenShade::kNone) Park(i, hider, type);
    }
  }
  Compact();
}

void TweenManager::DissolveBroken() {
  for (const auto& shade : shades_)
    if (shade->active() && !shade->Holds()) shade->Dissolve(tweens_);
  breaks_seen_ = TweenCore::shadeBreaks();
}

void TweenManager::Park(std::size_t i, std::size_t hider, UpdateType type) {
  const TweenCore& tween = *tweens_[i];
  TweenShade* shade = nullptr;
  if (tween.shadeRole() == TweenCore::ShadeRole::None) {
    // A new shade, in one that has dissolved when there is one.
    for (const auto& s : shades_)
      if (!s->active() && s->type() == type) shade = s.get();
    if (!shade) shade = shades_.emplace_back(std::make_unique<TweenShade>(type)).get();
  } else {
    for (const auto& s : shades_)
      if (s->hider() == &tween) shade = s.get();
  }
  if (shade && shade->Accepts(tweens_, i, hider)) shade->Park(tweens_, i, hider);
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
  int killed = 0;
  for (const auto& shade : shades_) shade->Dissolve(tweens_);
  {
    const ListPass pass(depth_);
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const std::shared_ptr<TweenCore> tween = tweens_[i];
      if (tween->killed() || tween->inSequence() || !IsTweenOf(*tween, target)) continue;
      tween->Kill(complete);
      ++killed;
    }
  }
  Compact();
  return killed;
}

int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& t) {
    return !t->killed() && !t->inSequence();
  }));
}

// The values a tween shows in this pass can go unshown when the next tween that runs in it
// overwrites them before anything can read them: this one calls nothing (no callbacks), that
// one writes the same value of the same object and has started, so it shows before it reads
// or calls anything. The tween still runs its timeline (completes and dies on time).
std::size_t TweenManager::HiderOf(std::size_t i, std::size_t count, UpdateType type) const {
  constexpr std::size_t kNone = TweenShade::kNone;
  const TweenCore& tween = *tweens_[i];
  if (tween.paused() || tween.running() || tween.hasCallbacks()) return kNone;
  if (!KnownEase(tween.ease)) return kNone;  // would throw when shown
  const std::size_t end = std::min(count, i + 1 + kHideLookAhead);
  for (std::size_t k = i + 1; k < end; ++k) {
    const TweenCore& next = *tweens_[k];
    if (!RunsIn(next, type)) continue;  // does nothing in the pass
    // A next tween that throws when shown writes nothing over this one.
    if (!next.started() || next.running() || !next.TargetsAlive() || !KnownEase(next.ease)) return kNone;
    const TweenSink sink = next.liveSink();
    return sink.object && sink == tween.liveSink() ? k : kNone;
  }
  return kNone;
}

void TweenManager::Compact() {
  if (depth_ > 0) return;
  const std::uint64_t departures = TweenCore::departures();
  if (departures == swept_at_) return;  // nothing has died or joined a sequence since
  bool shaded = false;
  for (const auto& shade : shades_) {
    if (shade->active() && !shade->Holds()) shade->Dissolve(tweens_);
    shaded = shaded || shade->active();
  }
  const auto dead = [](const std::shared_ptr<TweenCore>& t) { return t->killed() || t->inSequence(); };
  if (!shaded) {
    std::erase_if(tweens_, dead);
  } else {
    // As erase_if does it, noting where each entry goes for the shades' indices; the runs
    // the shades know to be alive are kept without a look at each tween.
    known_alive_.clear();
    for (const auto& shade : shades_)
      if (std::size_t from = 0, to = 0; shade->KnownAlive(from, to)) known_alive_.emplace_back(from, to);
    std::sort(known_alive_.begin(), known_alive_.end());
    moved_to_.resize(tweens_.size());
    std::size_t w = 0, run = 0;
    for (std::size_t r = 0; r < tweens_.size(); ++r) {
      moved_to_[r] = w;
      const bool alive = run < known_alive_.size() && r >= known_alive_[run].first;
      if (alive && r + 1 == known_alive_[run].second) ++run;
      if (!alive && dead(tweens_[r])) continue;
      if (w != r) tweens_[w] = std::move(tweens_[r]);
      ++w;
    }
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(w), tweens_.end());
    for (const auto& shade : shades_) shade->Reindex(tweens_, moved_to_);
  }
  swept_at_ = departures;
}

}  // namespace engine
