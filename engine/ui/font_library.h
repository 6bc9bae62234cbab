#pragma once
// Fonts by name for the UI, through SDL_ttf: their files, their measures and their glyph
// pictures. One library serves the whole process (fonts belong to no world); it needs no
// video, only TTF_Init.
//
// Known names: "DejaVuSans", "DejaVuSans-Bold", "LiberationSans", "LiberationSans-Bold", the
// files of the Debian font packages; SetFontFile adds or moves one. A name that is not known,
// or whose file does not open, is drawn with DejaVuSans (logged once per name). A code point
// the font lacks is taken from DejaVuSans when that has it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/math/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"

namespace engine {

// A glyph rasterised at one pixel size, placed against the pen on the baseline.
struct GlyphImage {
  std::shared_ptr<const Texture> page;  // null: nothing to draw (a space, say)
  Rect uv;                              // in the page, v up
  float left = 0;                       // bitmap's left edge right of the pen, pixels
  float top = 0;                        // bitmap's top edge above the baseline, pixels
  float width = 0, height = 0;          // pixels
};

class FontLibrary {
 public:
  static constexpr const char* kFallbackFont = "DejaVuSans";
  static constexpr int kMaxPixelSize = 400;  // larger text is drawn from glyphs of this size

  // The process's library, made on first use.
  static std::shared_ptr<FontLibrary> Shared();
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when SDL_ttf did not start or not even the fallback font opens (logged); nothing
  // is measured or drawn then.
  bool available();
  void SetFontFile(std::string name, std::filesystem::path file);

  // Measures in font sizes (1 is the font size): a code point's advance, the distance from
  // one line to the next, the part above and below the baseline.
  float Advance(const Font& font, char32_t code_point);
  float LineHeight(const Font& font);
  float Ascent(const Font& font);
  float Descent(const Font& font);  // positive

  // The glyph at a pixel size, from 1 to kMaxPixelSize (clamped).
  const GlyphImage& Glyph(const Font& font, int pixel_size, char32_t code_point);

  // Makes text layout (Text, auto-size) measure with the real fonts of the shared library.
  // False, leaving the default measures, when no font is available.
  static bool InstallMetrics();

 private:
  struct Face;
  Face* FaceFor(const Font& font);
  Face* OpenFace(const std::filesystem::path& file);
  // The face that draws the code point for the font: its own, else the fallback's.
  Face* FaceForCodePoint(const Font& font, char32_t code_point);

  bool started_ = false;
  std::map<std::string, std::filesystem::path, std::less<>> files_;
  std::map<std::filesystem::path, std::unique_ptr<Face>> faces_;  // by file; null: did not open
  std::map<std::string, Face*, std::less<>> by_name_;              // resolved names
  std::map<std::tuple<const Face*, int, char32_t>, GlyphImage> glyphs_;
  GlyphAtlas atlas_;
};

}  // namespace engine
