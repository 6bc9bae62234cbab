#pragma once
// A tween of one value: the timeline drives a value track (value_track.h).
#include <memory>
#include <utility>

#include "engine/tween/detail/tween_core.h"
#include "engine/tween/value_track.h"

namespace engine {

class PropertyTween final : public TweenCore {
 public:
  PropertyTween(std::unique_ptr<ValueTrack> track, float seconds) : track_(std::move(track)) { duration = seconds; }

 protected:
  void Capture() override { track_->Capture(relative); }
  void Apply(float eased, int loop, bool) override { track_->Show(eased, loop, loop_type == LoopType::Incremental); }

 private:
  std::unique_ptr<ValueTrack> track_;
};

}  // namespace engine
