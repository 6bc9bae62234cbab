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
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenCore;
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
  void Compact();
  bool HiddenByNext(std::size_t i, std::size_t count, UpdateType type) const;
};

}  // namespace engine
