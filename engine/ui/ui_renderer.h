#pragma once
// Draws the world's UI on top of the 3D view: one overlay that turns every graphic the UI
// draws (GraphicsInDrawOrder, bottom first) into quads each frame.
//
// Images show their sprite from the SpriteLibrary (whole, nine-sliced, tiled or filled;
// no sprite or a missing one: the plain colour), raw images their texture, text labels
// their glyphs from the FontLibrary. A soft mask clips what is under it to its rectangle
// and, with a mask sprite or a softness, fades it by that alpha; with showMaskGraphic off
// the mask's own graphics are not drawn. Needs no GL: the quads can be read headless.
#include <map>
#include <memory>
#include <tuple>

#include "engine/render/overlay.h"
#include "engine/render/render_surface.h"
#include "engine/ui/font_library.h"
#include "engine/ui/sprite_library.h"

namespace engine {

class Graphic;
class Image;
class RawImage;
class Text;
class World;

class UIRenderer {
 public:
  static constexpr int kOverlayOrder = 0;

  explicit UIRenderer(World& world);
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  // The world's UI renderer, made on the first call: registers the overlay and makes text
  // layout measure with the real fonts (FontLibrary::InstallMetrics).
  static UIRenderer& Attach(World& world);
  static UIRenderer* Of(const World& world);

  // Adds the UI as it stands to the list (the overlay calls this every frame).
  void Draw(DrawList2D& list, PixelSize screen);

  SpriteLibrary& sprites() const;
  FontLibrary& fonts() const { return *fonts_; }

 private:
  struct Paint;  // clip and mask of one graphic
  Paint PaintFor(const Graphic& graphic);
  void DrawImage(const Image& image, const Paint& paint, DrawList2D& list);
  void DrawRawImage(const RawImage& image, const Paint& paint, DrawList2D& list);
  void DrawText(const Text& text, const Paint& paint, DrawList2D& list);
  std::shared_ptr<const Texture> SoftEdgeMask(int width, int height, float softness);

  World& world_;
  std::shared_ptr<FontLibrary> fonts_;
  std::map<std::tuple<int, int, int>, std::shared_ptr<const Texture>> soft_edges_;
  bool reported_no_fonts_ = false;
};

}  // namespace engine
