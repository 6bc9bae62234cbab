#pragma once
// A run of tweens parked behind a later tween of the same pass that overwrites their value:
// a barrier arm asked to swing at every step leaves a trail of swings that can no longer show.
//
// A tween is parked when a pass finds it hidden by the next tween that runs (both write one
// value of the same target) and it has no callbacks, one loop and has started. From then on
// the pass does not visit it: the entries from the first parked to the hider run nothing
// between them, so the pass, at the first of them, only runs the parked tween that ends
// first (they are parked in the order they end; two swings made in one step, of one timeline
// at one clock, end in the same pass) and jumps to the hider. The parked clocks are caught up
// from a log of the pass steps, in the order a visit would add them, when the shade
// dissolves: a handle changing one of its tweens, the hider dead, paused, or off its target,
// or a kill by target. The pass then visits them again, where they stand.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_types.h"

namespace engine {

class TweenCore;

class TweenShade {
 public:
  using List = std::vector<std::shared_ptr<TweenCore>>;
  static constexpr std::size_t kNone = ~std::size_t{0};

  explicit TweenShade(UpdateType type) : type_(type) {}
  TweenShade(const TweenShade&) = delete;
  TweenShade& operator=(const TweenShade&) = delete;

  UpdateType type() const { return type_; }

  bool active() const { return hider_ != nullptr; }
  const TweenCore* hider() const { return hider_; }

  // At the entry of its first parked tween (the one leading it) in a pass: runs the parked tweens by dt and returns the hider's index,
  // where the pass goes on; kNone when the shade no longer holds (it dissolves and the
  // pass visits the entries itself).
  std::size_t Run(List& list, double dt);
  // Whether the tween at i, which ran hidden by the one at next, may be parked: it starts
  // the shade when it is not active, else the tween is its hider.
  bool Accepts(const List& list, std::size_t i, std::size_t next) const;
  // Parks it (Accepts said yes).
  void Park(List& list, std::size_t i, std::size_t next);
  // Whether nothing has changed that the parked tweens rely on.
  bool Holds() const;
  // Catches the parked clocks up and lets the pass visit them again.
  void Dissolve(List& list);
  // Entries [from, to) that a sweep may keep unlooked at: the parked tweens not yet ended
  // and the hider, when nothing else lies between them. False when there is no such run.
  bool KnownAlive(std::size_t& from, std::size_t& to) const;
  // After the list was swept of dead entries (Holds() checked before): to[i] is where entry i
  // went, or for a dropped one where the next kept one went.
  void Reindex(const List& list, const std::vector<std::size_t>& to);

 private:
  void Reset();
  // Drops the log entries every parked tween has run.
  void TrimLog();

  UpdateType type_;
  TweenCore* hider_ = nullptr;          // owned by the list, like the parked
  std::size_t first_ = 0, last_ = 0;    // indices of the first parked and of the hider
  std::vector<TweenCore*> parked_;      // in list order, which is the order they end in
  std::vector<std::size_t> marks_;      // for each parked, the log entries it has run
  std::size_t head_ = 0;                // parked_[head_]: the first not yet ended
  std::size_t bystanders_ = 0;          // entries between them that the pass skips anyway
  std::vector<double> log_;             // seconds of each pass since the shade formed
  std::uint64_t breaks_at_ = 0;         // TweenCore::shadeBreaks() when it last held
};

}  // namespace engine
