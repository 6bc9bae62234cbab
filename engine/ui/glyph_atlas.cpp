/*
 * Packs coverage bitmaps into square pages and reports where each one landed. Add tries the last
 * page alone: it places the bitmap at the shelf's cursor, moves to a new shelf when the row is
 * full, and to a new page when the shelf would pass the bottom. Placements share ownership of
 * their page's texture, so they stay valid while the page list grows.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {
constexpr int kPadding = 1;  // clear pixels around each bitmap, so bilinear sampling stays inside
}  // namespace

GlyphAtlas::GlyphAtlas(int page_size) : page_size_(std::max(16, page_size)) {}

GlyphAtlas::Page& GlyphAtlas::NewPage() {
  auto texture = std::make_shared<Texture>();
  texture->name = "Glyphs" + std::to_string(pages_.size());
  texture->width = texture->height = page_size_;
  texture->wrap = Texture::Wrap::Clamp;
  // White everywhere, clear: only the alpha channel carries the glyphs.
  texture->rgba.assign(static_cast<std::size_t>(page_size_) * page_size_ * 4, 255);
  for (std::size_t i = 3; i < texture->rgba.size(); i += 4) texture->rgba[i] = 0;
  pages_.push_back({std::move(texture)});
  return pages_.back();
}

std::optional<GlyphAtlas::Placement> GlyphAtlas::Add(int width, int height, std::span<const std::uint8_t> coverage) {
  if (width <= 0 || height <= 0 || coverage.size() != static_cast<std::size_t>(width) * height) return std::nullopt;
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  // Whatever passes here fits a blank page, so the page made below needs no second test.
  if (w > page_size_ || h > page_size_) return std::nullopt;

  Page* page = pages_.empty() ? &NewPage() : &pages_.back();
  if (page->cursor_x + w > page_size_) {  // next shelf
    page->shelf_top += page->shelf_height;
    page->shelf_height = 0;
    page->cursor_x = 0;
  }
  // NewPage can reallocate pages_, which leaves the old pointer dangling; hence the reassignment.
  if (page->shelf_top + h > page_size_) page = &NewPage();

  const int x = page->cursor_x + kPadding, y = page->shelf_top + kPadding;
  Texture& texture = *page->texture;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      texture.rgba[(static_cast<std::size_t>(y + row) * page_size_ + x + column) * 4 + 3] =
          coverage[static_cast<std::size_t>(row) * width + column];
  ++texture.revision;
  page->cursor_x += w;
  page->shelf_height = std::max(page->shelf_height, h);

  const float size = static_cast<float>(page_size_);
  // Rows count down but v runs up, so the bitmap's bottom edge gives the lower v: on a 100 pixel
  // page, y 1 and height 9 give v 0.9 to 0.99.
  const Rect uv = Rect::MinMax(static_cast<float>(x) / size, 1 - static_cast<float>(y + height) / size,
                               static_cast<float>(x + width) / size, 1 - static_cast<float>(y) / size);
  return Placement{page->texture, uv};
}

}  // namespace engine
