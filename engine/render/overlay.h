#pragma once
// Drawing on top of the 3D view: the UI (or anything else) registers an overlay that fills
// a list of flat quads each frame; the renderer draws the lists in order after the scene,
// without depth, blended. No GL here, so the lists can be checked headless.
//
// Positions are screen pixels, origin bottom-left, y up (as the pointer). Texture
// coordinates run 0 to 1 with v up: (0, 0) is the bottom-left of the picture.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/render_surface.h"
#include "engine/render/texture.h"

namespace engine {

class World;

struct OverlayQuad {
  // bottom-left, bottom-right, top-right, top-left for a plain rectangle; any four corners
  // in that winding (two equal corners make a triangle).
  std::array<Vector2, 4> corners;
  std::array<Vector2, 4> uv{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
  Color color = Color::White();            // multiplies the texture
  std::shared_ptr<const Texture> texture;  // empty: the plain colour
  std::optional<Rect> clip;                // pixels outside are not drawn
  // Soft mask: the alpha of this picture stretched over maskRect (pixels) multiplies the
  // quad's alpha; outside maskRect nothing is drawn.
  std::shared_ptr<const Texture> mask;
  Rect maskRect;
};

class DrawList2D {
 public:
  // Adds a quad, clipped by the current clip rectangle (intersected with its own).
  void AddQuad(OverlayQuad quad);
  // An upright rectangle showing the uv part of the texture.
  void AddRect(Rect rect, Color color, std::shared_ptr<const Texture> texture = nullptr, Rect uv = {0, 0, 1, 1});
  // Clip rectangles nest: each new one is intersected with the current one.
  void PushClip(Rect clip);
  void PopClip();

  const std::vector<OverlayQuad>& quads() const { return quads_; }
  void Clear();

 private:
  std::vector<OverlayQuad> quads_;
  std::vector<Rect> clips_;
};

// Fills the list for a screen of the given size.
using OverlayDraw = std::function<void(DrawList2D& list, PixelSize screen)>;

class Overlays {
 public:
  // The world's overlays (a world service, made on first use).
  static Overlays& Of(World& world);

  // Lower order draws first (further back). Returns an id for Remove.
  int Add(int order, OverlayDraw draw);
  void Remove(int id);
  // Runs every overlay in order (ties: the earlier added first), each inside the callback
  // barrier, into one list.
  void Collect(DrawList2D& list, PixelSize screen) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    int id, order;
    OverlayDraw draw;
  };
  std::vector<Entry> entries_;
  int next_id_ = 1;
};

}  // namespace engine
