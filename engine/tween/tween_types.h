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

}  // namespace engine
