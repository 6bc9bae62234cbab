/*
 * Turns the world's graphics into overlay quads, once per call of the overlay that Attach
 * registers. Draw walks the graphics in draw order, asks PaintFor for the clip and mask of each,
 * and passes both to the draw method for its kind. That method builds quads in the rectangle's
 * local space, maps the corners with LocalToScreen and stamps the paint on them before adding them
 * to the list. Generated soft-edge masks are cached across frames in soft_edges_.
 */
#include "engine/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/soft_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/text_geometry.h"
#include "engine/ui/ui_draw_order.h"

namespace engine {
namespace {
constexpr int kMaxMaskTexels = 256;      // per side of a generated soft-edge mask
constexpr std::size_t kMaxSoftEdges = 32;  // generated masks kept

// Screen pixels per canvas unit of the object's rectangle, along its x axis.
float PixelsPerUnit(const RectTransform& rect) {
  // Subtracting the mapped origin cancels the translation, so only scale and rotation count: a
  // unit step that lands at (3, 4) from the origin gives 5.
  return (rect.LocalToScreen({1, 0}) - rect.LocalToScreen({0, 0})).Magnitude();
}

// True when corner 0 to 1 runs along +x and corner 0 to 3 along +y, within the tolerance. Rotated,
// flipped or zero-size quads fail.
bool Upright(const std::array<Vector2, 4>& c) {
  constexpr float kTolerance = 1e-3f;
  return std::abs(c[0].y - c[1].y) < kTolerance && std::abs(c[0].x - c[3].x) < kTolerance && c[1].x > c[0].x &&
         c[3].y > c[0].y;
}
}  // namespace

struct UIRenderer::Paint {
  // Empty means the graphic is not clipped; a clip without area makes Draw skip the graphic.
  std::optional<Rect> clip;
  // Null means no fading, even though maskRect may already be set.
  std::shared_ptr<const Texture> mask;
  Rect maskRect;
  bool hidden = false;

  void Apply(OverlayQuad& quad) const {
    quad.clip = clip;
    quad.mask = mask;
    quad.maskRect = maskRect;
  }
};

UIRenderer::UIRenderer(World& world) : world_(world), fonts_(FontLibrary::Shared()) {}

UIRenderer& UIRenderer::Attach(World& world) {
  // Returning early keeps a second call from adding the overlay again, which would draw the UI
  // twice.
  if (UIRenderer* existing = world.GetService<UIRenderer>()) return *existing;
  UIRenderer& renderer = world.EnsureService<UIRenderer>(world);
  // A failure here is only logged: the renderer is still attached, and images need no font.
  if (!FontLibrary::InstallMetrics()) Log::Error("Text layout keeps its default measures: no font is available");
  // The renderer lives as long as the world and its overlays.
  Overlays::Of(world).Add(kOverlayOrder, [&renderer](DrawList2D& list, PixelSize screen) { renderer.Draw(list, screen); });
  return renderer;
}

UIRenderer* UIRenderer::Of(const World& world) { return world.GetService<UIRenderer>(); }

SpriteLibrary& UIRenderer::sprites() const { return SpriteLibrary::Of(world_); }

void UIRenderer::Draw(DrawList2D& list, PixelSize /*screen*/) {
  for (const auto& ref : GraphicsInDrawOrder(world_)) {
    // The reference can be empty, so it is checked before use. Fully transparent graphics are
    // dropped before the walk up the parents in PaintFor.
    const Graphic* graphic = ref.Get();
    if (!graphic || graphic->color.a <= 0) continue;
    const Paint paint = PaintFor(*graphic);
    if (paint.hidden || (paint.clip && (paint.clip->width <= 0 || paint.clip->height <= 0))) continue;
    if (const auto* image = dynamic_cast<const Image*>(graphic))
      DrawImage(*image, paint, list);
    else if (const auto* raw = dynamic_cast<const RawImage*>(graphic))
      DrawRawImage(*raw, paint, list);
    else if (const auto* text = dynamic_cast<const Text*>(graphic))
      DrawText(*text, paint, list);
  }
}

UIRenderer::Paint UIRenderer::PaintFor(const Graphic& graphic) {
  Paint paint;
  paint.clip = graphic.ScreenClipRect();
  // The nearest soft mask decides the fading; every mask above clips (ScreenClipRect).
  for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
    for (const auto& mask : t->gameObject().GetComponents<SoftMask>()) {
      if (!mask->isActiveAndEnabled()) continue;
      // Only a mask on the graphic's own object can hide it; children of a mask with
      // showMaskGraphic off are still drawn.
      if (t == &graphic.transform() && !mask->showMaskGraphic) paint.hidden = true;
      const RectTransform& area = mask->rectTransform();
      paint.maskRect = area.ScreenRect();
      if (!mask->sprite.empty()) {
        // A sprite that is not found leaves the mask null, so the graphic is clipped but not
        // faded; softness is not tried instead.
        if (const SpriteEntry* entry = sprites().Find(mask->sprite.name)) paint.mask = entry->texture;
      } else if (mask->softness > 0) {
        // SoftEdgeMask works in screen pixels, so the softness is scaled from canvas units: 10
        // units at 1.5 pixels per unit become 15.
        paint.mask = SoftEdgeMask(static_cast<int>(std::lround(paint.maskRect.width)),
                                  static_cast<int>(std::lround(paint.maskRect.height)),
                                  mask->softness * PixelsPerUnit(area));
      }
      // The walk stops at the first enabled mask even when that mask has neither sprite nor
      // softness, so masks further up never add fading.
      return paint;
    }
  }
  return paint;
}

std::shared_ptr<const Texture> UIRenderer::SoftEdgeMask(int width, int height, float softness) {
  if (width <= 0 || height <= 0 || softness <= 0) return nullptr;
  // The softness is rounded in the key, so 3.6 and 4.2 share one texture, shaped by whichever was
  // asked for first.
  const auto key = std::make_tuple(width, height, static_cast<int>(std::lround(softness)));
  if (auto it = soft_edges_.find(key); it != soft_edges_.end()) return it->second;
  // The whole cache is dropped when full, which bounds it while a mask is being resized. Quads
  // already in a list hold their own shared_ptr, so their textures survive.
  if (soft_edges_.size() >= kMaxSoftEdges) soft_edges_.clear();
  auto texture = std::make_shared<Texture>();
  texture->name = "SoftEdge";
  // A mask above 256 pixels a side gets a coarser texture, and a one-pixel side still gets two
  // texels.
  texture->width = std::clamp(width, 2, kMaxMaskTexels);
  texture->height = std::clamp(height, 2, kMaxMaskTexels);
  texture->wrap = Texture::Wrap::Clamp;
  // Colour stays white throughout; the loop below rewrites only the alpha byte of each texel.
  texture->rgba.assign(static_cast<std::size_t>(texture->width) * texture->height * 4, 255);
  for (int y = 0; y < texture->height; ++y)
    for (int x = 0; x < texture->width; ++x) {
      // Distance to the nearest edge in screen pixels, faded over the softness.
      const float px = (static_cast<float>(x) + 0.5f) / static_cast<float>(texture->width) * static_cast<float>(width);
      const float py = (static_cast<float>(y) + 0.5f) / static_cast<float>(texture->height) * static_cast<float>(height);
      const float edge = std::min({px, static_cast<float>(width) - px, py, static_cast<float>(height) - py});
      const float t = std::clamp(edge / softness, 0.0f, 1.0f);
      // Smoothstep turns the linear distance into a ramp that is flat at both ends. With width
      // 1024 on 256 texels and softness 8, the first texel's centre is 2 pixels in, so t is 0.25
      // and the alpha is 40, away from the top and bottom edges.
      texture->rgba[(static_cast<std::size_t>(y) * texture->width + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::lround(t * t * (3 - 2 * t) * 255));
    }
  return soft_edges_[key] = std::move(texture);
}

void UIRenderer::DrawImage(const Image& image, const Paint& paint, DrawList2D& list) {
  const SpriteEntry* entry = image.sprite.empty() ? nullptr : sprites().Find(image.sprite.name);
  const Vector2 sprite_size = entry ? entry->size : image.sprite.size;
  std::vector<UIQuad> quads;
  if (image.type == Image::Type::Tiled) {
    // The image's own sprite size wins over the library entry's when both its sides are positive.
    const Vector2 tile = image.sprite.size.x > 0 && image.sprite.size.y > 0 ? image.sprite.size : sprite_size;
    quads = TiledQuads(image.DrawRect(), tile);
  } else {
    quads = ImageQuads(image, image.DrawRect(), sprite_size, entry ? entry->border : SpriteBorder{});
  }
  const RectTransform& rect = image.rectTransform();
  for (const UIQuad& q : quads) {
    OverlayQuad quad;
    for (int i = 0; i < 4; ++i) quad.corners[i] = rect.LocalToScreen(q.corners[i]);
    quad.uv = q.uv;
    quad.color = image.color;
    // With no entry the quad keeps no texture and shows the plain colour.
    if (entry) quad.texture = entry->texture;
    paint.Apply(quad);
    list.AddQuad(std::move(quad));
  }
}

void UIRenderer::DrawRawImage(const RawImage& image, const Paint& paint, DrawList2D& list) {
  // Unlike DrawImage, a missing texture draws nothing rather than a coloured rectangle.
  if (!image.texture) return;
  const RectTransform& rect = image.rectTransform();
  const UIQuad q = RectQuad(rect.rect(), image.uvRect);
  OverlayQuad quad;
  for (int i = 0; i < 4; ++i) quad.corners[i] = rect.LocalToScreen(q.corners[i]);
  quad.uv = q.uv;
  quad.color = image.color;
  quad.texture = image.texture;
  paint.Apply(quad);
  list.AddQuad(std::move(quad));
}

void UIRenderer::DrawText(const Text& text, const Paint& paint, DrawList2D& list) {
  if (text.text.empty()) return;
  // Draw runs every frame, so the flag limits this error to one line per renderer. Empty labels
  // have already returned and do not trigger it.
  if (!fonts_->available()) {
    if (!reported_no_fonts_) Log::Error("Text cannot be drawn: no font is available");
    reported_no_fonts_ = true;
    return;
  }
  const RectTransform& rect = text.rectTransform();
  const Text::Layout layout = text.ComputeLayout();
  for (const GlyphQuad& g : TextQuads(text, layout, *fonts_, PixelsPerUnit(rect))) {
    OverlayQuad quad;
    for (int i = 0; i < 4; ++i) quad.corners[i] = rect.LocalToScreen(g.corners[i]);
    // Upright glyphs land on whole pixels, so they stay sharp.
    if (Upright(quad.corners)) {
      const Vector2 shift{std::round(quad.corners[0].x) - quad.corners[0].x,
                          std::round(quad.corners[0].y) - quad.corners[0].y};
      // All four corners move by the same shift, so the glyph keeps its size: a corner 0 at (10.3,
      // 20.6) moves the quad by (-0.3, +0.4).
      for (auto& corner : quad.corners) corner = corner + shift;
    }
    quad.uv = g.uv;
    quad.color = text.color;
    quad.texture = g.page;
    paint.Apply(quad);
    list.AddQuad(std::move(quad));
  }
}

}  // namespace engine
