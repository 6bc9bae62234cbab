/*
 * Collects flat quads for drawing over the scene. Overlays calls its sorted entries one after
 * another on a single DrawList2D, which stores each quad together with the clip in force when it
 * was added.
 */
#include "engine/render/overlay.h"

#include <algorithm>

#include "engine/core/callback_guard.h"
#include "engine/core/world.h"

namespace engine {

void DrawList2D::AddQuad(OverlayQuad quad) {
  // The clip is copied into the quad, so a later PopClip does not change it.
  if (!clips_.empty()) quad.clip = quad.clip ? Rect::Intersect(*quad.clip, clips_.back()) : clips_.back();
  quads_.push_back(std::move(quad));
}

void DrawList2D::AddRect(Rect rect, Color color, std::shared_ptr<const Texture> texture, Rect uv) {
  OverlayQuad quad;
  quad.corners = {rect.min(), Vector2{rect.xMax(), rect.yMin()}, rect.max(), Vector2{rect.xMin(), rect.yMax()}};
  quad.uv = {uv.min(), Vector2{uv.xMax(), uv.yMin()}, uv.max(), Vector2{uv.xMin(), uv.yMax()}};
  quad.color = color;
  quad.texture = std::move(texture);
  AddQuad(std::move(quad));
}

// The top of the stack already combines all outer clips, so AddQuad needs only that one.
void DrawList2D::PushClip(Rect clip) { clips_.push_back(clips_.empty() ? clip : Rect::Intersect(clip, clips_.back())); }

void DrawList2D::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void DrawList2D::Clear() {
  quads_.clear();
  // Drops clips left pushed, which would otherwise cut the next fill.
  clips_.clear();
}

Overlays& Overlays::Of(World& world) { return world.EnsureService<Overlays>(); }

int Overlays::Add(int order, OverlayDraw draw) {
  // With orders 0, 5, 5, 10, a new 5 lands just before the 10.
  const int id = next_id_++;
  // Kept sorted by order; a new entry goes after the others of its order.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), order, [](int o, const Entry& e) { return o < e.order; });
  entries_.insert(at, Entry{id, order, std::move(draw)});
  return id;
}

void Overlays::Remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void Overlays::Collect(DrawList2D& list, PixelSize screen) const {
  // Copied so an overlay may add or remove overlays while it draws.
  const std::vector<Entry> entries = entries_;
  for (const Entry& entry : entries)
    if (entry.draw) GuardedCall("overlay", [&] { entry.draw(list, screen); });
}

}  // namespace engine
