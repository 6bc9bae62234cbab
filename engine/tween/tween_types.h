#pragma once
// The settings kinds a tween handle takes: how loops repeat and which clock drives it.
namespace engine {

enum class LoopType {
  Restart,      // every loop runs from the start values to the end values
  Yoyo,         // every second loop runs backwards
  Incremental,  // every loop starts where the one before ended
};

enum class UpdateType {
  Normal,  // in the frame's tween phase, by the frame's deltaTime
  Fixed,   // in every physics step, by the fixed step
};

// What a tween's shown values go to when that is one value of one object, set without
// being read (a transform's local rotation, say); empty when they go anywhere else.
struct TweenSink {
  const void* object = nullptr;
  const void* value = nullptr;  // a tag for the kind of value
  bool operator==(const TweenSink&) const = default;
};

}  // namespace engine
