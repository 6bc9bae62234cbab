#pragma once
// A picture for an image, by name, with its size in pixels (the native size of an image
// showing it). An empty name means no picture.
#include <string>

#include "engine/math/vector.h"

namespace engine {

struct Sprite {
  std::string name;
  Vector2 size;  // pixels

  bool empty() const { return name.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
