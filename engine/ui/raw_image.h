#pragma once
// A texture in a rectangle (a downloaded picture, say), tinted by the colour.
#include <memory>

#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  std::shared_ptr<const Texture> texture;  // nothing shown when empty
  Rect uvRect{0, 0, 1, 1};                 // the part of the texture shown, 0 to 1

  // Sizes the rectangle to the texture's pixels, pinning the anchors together first.
  void SetNativeSize();

  float preferredWidth() const override { return texture ? static_cast<float>(texture->width) : 0; }
  float preferredHeight() const override { return texture ? static_cast<float>(texture->height) : 0; }
};

}  // namespace engine
