#pragma once
// Scene-wide look: the ambient light and the colour the frame is cleared to.
#include "engine/math/color.h"

namespace engine {

class World;

struct RenderSettings {
  Color ambientLight{0.42f, 0.44f, 0.50f};  // added to every lit surface
  Color clearColor{0.18f, 0.20f, 0.24f};    // behind everything

  // The world's settings (a world service, made on first use).
  static RenderSettings& Of(World& world);
};

}  // namespace engine
