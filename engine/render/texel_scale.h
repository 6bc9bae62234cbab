#pragma once
// How many texels of its picture an overlay quad puts into one screen pixel. Where that stays
// at or under one, the picture is only ever magnified and the base level alone gives the
// same pixels as the mipmapped texture: the renderer then samples it without level choice.
#include "engine/render/overlay.h"

namespace engine {

// The largest texels-per-pixel step of the quad along the screen's x or y, as |du| + |dv|
// (texels): never below the length the driver's level choice uses. 0 without a picture.
float MaxTexelsPerPixel(const OverlayQuad& quad);

// The quad never draws its picture smaller than one pixel per texel.
bool NeverMinified(const OverlayQuad& quad);

}  // namespace engine
