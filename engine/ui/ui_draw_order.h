#pragma once
// The order the UI draws in, which is also the order pointer presses look through from the
// top: canvases by sorting order (higher on top; a nested canvas uses its parent's unless it
// overrides sorting), and inside one sorting order the hierarchy order (depth first, a
// parent below its children, later siblings on top). Only active, enabled graphics on an
// enabled canvas are drawn.
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Graphic;
class World;

// Bottom first. The world is walked again only after some object tree has changed; between
// changes the graphics found last time are checked and sorted again.
std::vector<Ref<Graphic>> GraphicsInDrawOrder(World& world);

}  // namespace engine
