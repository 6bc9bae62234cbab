#pragma once
// Glyph pictures packed into texture pages: white pixels whose alpha is the glyph's
// coverage, so a quad's colour tints them. Pages fill shelf by shelf; a full page is kept
// and a new one started. Each addition raises the page's revision, so the renderer uploads
// it again.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/texture.h"

namespace engine {

class GlyphAtlas {
 public:
  // Page size in pixels (square).
  explicit GlyphAtlas(int page_size = 1024);

  struct Placement {
    std::shared_ptr<const Texture> page;
    Rect uv;  // the bitmap's part of the page, 0 to 1, v up
  };
  // Copies a coverage bitmap (width * height bytes, rows top to bottom) into a page. Empty
  // when the bitmap is empty, does not match its size or is larger than a page.
  std::optional<Placement> Add(int width, int height, std::span<const std::uint8_t> coverage);

  std::size_t pageCount() const { return pages_.size(); }
  int pageSize() const { return page_size_; }

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    int shelf_top = 0, shelf_height = 0, cursor_x = 0;  // pixels from the top-left
  };
  Page& NewPage();

  int page_size_;
  std::vector<Page> pages_;
};

}  // namespace engine
