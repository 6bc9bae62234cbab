/*
 * Opens fonts with SDL_ttf and serves measures in units of the font size, and glyph images packed
 * into an atlas. A name leads to a file, the file to a face shared by the names that use it, and
 * the face to one reference font for measuring plus a raster font per pixel size. Lookups are
 * cached at each stage, failed ones included, so a missing font is reported once and not for each
 * character. Characters a face lacks are taken from the fallback font when that has them.
 */
#include "engine/ui/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/font_metrics.h"

namespace engine {
namespace {
// Measures are read at this size and scaled: large enough that whole-pixel rounding
// stays under half a percent of the font size.
constexpr int kReferencePixels = 128;
constexpr std::uint8_t kNoCoverage = 0;

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

std::string TtfError() {
  const char* error = TTF_GetError();
  return error && *error ? error : "unknown error";
}
}  // namespace

struct FontLibrary::Face {
  // Kept so that raster fonts of further sizes can be opened on demand.
  std::filesystem::path file;
  FontPtr reference;                 // at kReferencePixels, unhinted
  std::map<int, FontPtr> rasters;    // by pixel size
  std::map<char32_t, float> advances;  // font sizes
  float ascent = 0, descent = 0, line = 0;

  bool Provides(char32_t code_point) const { return TTF_GlyphIsProvided32(reference.get(), code_point) != 0; }
};

std::shared_ptr<FontLibrary> FontLibrary::Shared() {
  static const std::shared_ptr<FontLibrary> library = std::make_shared<FontLibrary>();
  return library;
}

FontLibrary::FontLibrary() {
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
  const std::filesystem::path liberation = "/usr/share/fonts/truetype/liberation";
  files_ = {{"DejaVuSans", dejavu / "DejaVuSans.ttf"},
            {"DejaVuSans-Bold", dejavu / "DejaVuSans-Bold.ttf"},
            {"LiberationSans", liberation / "LiberationSans-Regular.ttf"},
            {"LiberationSans-Bold", liberation / "LiberationSans-Bold.ttf"}};
  // TTF_Init returns 0 on success. The flag gates opening files and keeps TTF_Quit paired with a
  // successful start.
  started_ = TTF_Init() == 0;
  if (!started_) Log::Error("Text cannot be drawn: SDL_ttf did not start (" + TtfError() + ")");
}

FontLibrary::~FontLibrary() {
  // Every font closes before the library stops.
  by_name_.clear();
  // by_name_ holds bare pointers into these faces, so it is emptied first.
  faces_.clear();
  if (started_) TTF_Quit();
}

void FontLibrary::SetFontFile(std::string name, std::filesystem::path file) {
  files_[name] = std::move(file);
  // Forgets the resolved face, so the next use of the name looks up the new file.
  by_name_.erase(name);
  // Glyphs drawn with an earlier file stay cached under that file's face.
}

// Tests the fallback because other names end there when their own file does not open.
bool FontLibrary::available() { return started_ && FaceFor(Font{kFallbackFont}) != nullptr; }

FontLibrary::Face* FontLibrary::OpenFace(const std::filesystem::path& file) {
  // A null entry counts as found: a file that failed to open is not tried or logged again.
  if (auto it = faces_.find(file); it != faces_.end()) return it->second.get();
  std::unique_ptr<Face> face;
  if (started_) {
    FontPtr reference(TTF_OpenFont(file.c_str(), kReferencePixels));
    if (reference) {
      TTF_SetFontHinting(reference.get(), TTF_HINTING_NONE);
      face = std::make_unique<Face>();
      face->file = file;
      const float size = kReferencePixels;
      face->ascent = static_cast<float>(TTF_FontAscent(reference.get())) / size;
      // SDL_ttf reports the descent as a negative height below the baseline; it is stored here as
      // a positive distance.
      face->descent = static_cast<float>(-TTF_FontDescent(reference.get())) / size;
      face->line = static_cast<float>(TTF_FontLineSkip(reference.get())) / size;
      face->reference = std::move(reference);
    } else {
      Log::Error("Font file cannot be opened: " + file.string() + " (" + TtfError() + ")");
    }
  }
  return (faces_[file] = std::move(face)).get();
}

FontLibrary::Face* FontLibrary::FaceFor(const Font& font) {
  if (auto it = by_name_.find(font.name); it != by_name_.end()) return it->second;
  Face* face = nullptr;
  if (auto file = files_.find(font.name); file != files_.end()) face = OpenFace(file->second);
  // The name test ends the recursion when the fallback itself cannot be opened.
  if (!face && font.name != kFallbackFont) {
    Log::Warning("Font " + font.name + " is not available: drawn with " + kFallbackFont);
    face = FaceFor(Font{kFallbackFont});
  }
  // Filed under the name asked for, even when the face is the fallback or null, so the warning is
  // not repeated at each use.
  by_name_[font.name] = face;
  return face;
}

FontLibrary::Face* FontLibrary::FaceForCodePoint(const Font& font, char32_t code_point) {
  Face* face = FaceFor(font);
  if (!face || face->Provides(code_point)) return face;
  Face* fallback = FaceFor(Font{kFallbackFont});
  // When neither font has the character, the font's own face is kept.
  return fallback && fallback->Provides(code_point) ? fallback : face;
}

// The advance is cached as a fraction of the font size, so one reading serves every size: 64
// pixels at the 128-pixel reference is 0.5, which gives 12 at size 24. A glyph whose metrics
// cannot be read is cached as 0.
float FontLibrary::Advance(const Font& font, char32_t code_point) {
  Face* face = FaceForCodePoint(font, code_point);
  if (!face) return 0;
  if (auto it = face->advances.find(code_point); it != face->advances.end()) return it->second;
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
  float em = 0;
  if (TTF_GlyphMetrics32(face->reference.get(), code_point, &min_x, &max_x, &min_y, &max_y, &advance) == 0)
    em = static_cast<float>(advance) / kReferencePixels;
  face->advances.emplace(code_point, em);
  return em;
}

float FontLibrary::LineHeight(const Font& font) {
  const Face* face = FaceFor(font);
  return face ? face->line : 0;
}

float FontLibrary::Ascent(const Font& font) {
  const Face* face = FaceFor(font);
  return face ? face->ascent : 0;
}

float FontLibrary::Descent(const Font& font) {
  const Face* face = FaceFor(font);
  return face ? face->descent : 0;
}

const GlyphImage& FontLibrary::Glyph(const Font& font, int pixel_size, char32_t code_point) {
  static const GlyphImage kNothing;
  // Clamped before the key is built, so sizes out of range share the entry of the nearest allowed
  // one.
  pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
  Face* face = FaceForCodePoint(font, code_point);
  if (!face) return kNothing;
  // Keyed by face and not by font name, so names that resolve to the same face share their glyphs.
  const auto key = std::make_tuple(static_cast<const Face*>(face), pixel_size, code_point);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // The entry is added before drawing, so each early return below leaves an empty glyph in the
  // cache and the character is not attempted again at this size.
  GlyphImage& glyph = glyphs_[key];

  FontPtr& raster = face->rasters[pixel_size];
  if (!raster) raster.reset(TTF_OpenFont(face->file.c_str(), pixel_size));
  if (!raster) return glyph;
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
  if (TTF_GlyphMetrics32(raster.get(), code_point, &min_x, &max_x, &min_y, &max_y, &advance) != 0) return glyph;
  // Drawn in white, since only the alpha is kept.
  std::unique_ptr<SDL_Surface, SurfaceFreer> rendered(
      TTF_RenderGlyph32_Blended(raster.get(), code_point, SDL_Color{255, 255, 255, 255}));
  if (!rendered) return glyph;
  // This format makes each pixel one 32-bit word with alpha in the top byte, as the shift by 24
  // below expects.
  std::unique_ptr<SDL_Surface, SurfaceFreer> surface(
      SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!surface || SDL_LockSurface(surface.get()) != 0) return glyph;

  // The surface is one line box: its left edge at the pen (or at the glyph when that
  // reaches left of it), the baseline `ascent` rows down. Only the inked part is kept.
  const int w = surface->w, h = surface->h;
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h);
  // Starts as an inside-out box: the first inked pixel sets all four bounds, and x1 stays below x0
  // if there is none.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    // Rows lie pitch bytes apart, which may be more than w * 4, so the row address is counted in
    // bytes.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      const auto a = static_cast<std::uint8_t>(row[x] >> 24);
      alpha[static_cast<std::size_t>(y) * w + x] = a;
      if (a == kNoCoverage) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  SDL_UnlockSurface(surface.get());
  if (x1 < x0) return glyph;  // no ink

  // Both bounds are inclusive: columns 3 to 7 make a width of 5.
  const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
  std::vector<std::uint8_t> inked(static_cast<std::size_t>(cw) * ch);
  for (int y = 0; y < ch; ++y)
    std::copy_n(alpha.data() + static_cast<std::size_t>(y0 + y) * w + x0, cw, inked.data() + static_cast<std::size_t>(y) * cw);
  const auto placed = atlas_.Add(cw, ch, inked);
  // Without a place in the atlas the glyph stays empty.
  if (!placed) return glyph;
  glyph.page = placed->page;
  glyph.uv = placed->uv;
  // min(0, min_x) is the surface's left edge measured from the pen. A glyph reaching 2 pixels left
  // of it, with ink from column 0, gets -2; one with ink from column 3 and min_x 3 gets 3.
  glyph.left = static_cast<float>(std::min(0, min_x) + x0);
  // Height of the top inked row above the baseline: an ascent of 30 with first ink in row 8 gives
  // 22.
  glyph.top = static_cast<float>(TTF_FontAscent(raster.get()) - y0);
  glyph.width = static_cast<float>(cw);
  glyph.height = static_cast<float>(ch);
  return glyph;
}

bool FontLibrary::InstallMetrics() {
  const std::shared_ptr<FontLibrary> library = Shared();
  // When the fallback font cannot be opened, the metrics already in place are left as they are.
  if (!library->available()) return false;
  FontMetrics metrics;
  // Each callback holds a share of the library, keeping it alive as long as the metrics that use
  // it.
  metrics.advance = [library](const Font& font, float size, char32_t code_point) {
    return library->Advance(font, code_point) * size;
  };
  metrics.lineHeight = [library](const Font& font, float size) { return library->LineHeight(font) * size; };
  SetFontMetrics(std::move(metrics));
  return true;
}

}  // namespace engine
