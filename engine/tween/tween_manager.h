#pragma once
// The tweens of one world, hung on it as a service, and their update passes.
//
// Normal tweens run in the frame's tween phase (step 7) by the frame's deltaTime; Fixed
// tweens in every physics step (step 4) by the fixed step. A tween created before a pass
// of its kind in a frame (in Update, a routine, a timed call, a physics step) first runs in
// that pass and advances by the whole step: a d-second tween started in Update next to a
// routine's WaitForSeconds(d) has ended when the routine resumes. A tween created during
// a pass (in a tween callback) first runs in the next pass.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenCore;
class TweenShade;
class World;

class TweenManager {
 public:
  explicit TweenManager(World& world);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The world's manager, made on first use.
  static TweenManager& Of(World& world);

  void Add(std::shared_ptr<TweenCore> tween);
  // Runs every live top-level tween of the kind by dt seconds.
  void Update(UpdateType type, double dt);
  // Kills the top-level tweens whose target is the object, or a component of it when it
  // is a game object. Returns how many.
  int KillTweensOf(const Object& target, bool complete);
  // Top-level tweens (sequences count once) not yet dead.
  int activeCount() const;

 private:
  World& world_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  int frame_hook_ = 0, fixed_hook_ = 0;
  int depth_ = 0;  // passes and kills in progress; the list is compacted outside them
  std::uint64_t swept_at_ = ~std::uint64_t{0};  // TweenCore::departures() at the last compaction
  // Tweens parked behind a later one that hides them, one run per kind of pass.
  std::vector<std::unique_ptr<TweenShade>> shades_;  // runs parked behind a hider; some dissolved, for reuse
  std::vector<std::size_t> moved_to_;               // Compact's, kept for their capacity
  std::vector<std::pair<std::size_t, std::size_t>> known_alive_;
  std::uint64_t breaks_seen_ = 0;  // TweenCore::shadeBreaks() at the last DissolveBroken
  void DissolveBroken();
  // Parks the tween at i, which ran hidden by the one at hider, when a shade takes it.
  void Park(std::size_t i, std::size_t hider, UpdateType type);
  void Compact();
  // The index of the tween that hides the one at i in this pass; TweenShade::kNone when none does.
  std::size_t HiderOf(std::size_t i, std::size_t count, UpdateType type) const;
};

}  // namespace engine
