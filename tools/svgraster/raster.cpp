/*
 * Renders SVG sources to PNG files, records their sizes in a JSON manifest and compares a PNG with
 * its source afterwards. Draw and Check both load the SVG through Open and measure it through
 * SizeOf, so the size written and the size expected follow the same rounding. Draw fills a Drawn
 * record, and WriteManifest prints a list of such records. A false return comes with its reason in
 * the error string.
 */
#include "raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <set>

namespace svgraster {
namespace {

// One deleter serves four library types: the pointer type selects the overload. unique_ptr skips
// the deleter for null, so none of these calls receives a null pointer.
struct Unref {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
  void operator()(GError* error) const { g_error_free(error); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

// Takes ownership of raw and frees it on return, so the caller must not use it again. The text is
// copied into the result before that happens. Null is accepted and gives the fallback text.
std::string Message(GError* raw) {
  const Owned<GError> error(raw);
  return error && error->message ? error->message : "unknown error";
}

// The size the source declares, in whole pixels.
bool SizeOf(const Source& source, RsvgHandle* handle, int& width, int& height, std::string& error) {
  double w = 0, h = 0;
  // Refuses sizes below one pixel as well as those librsvg cannot turn into pixels, such as
  // percentages.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1) {
    error = source.file.string() + ": the root element needs a width and height in pixels";
    return false;
  }
  // Rounding up keeps a fractional edge inside the picture: 64.2 becomes 65. The small subtraction
  // stops floating-point noise from adding a pixel, so 64.0000001 stays 64.
  width = static_cast<int>(std::ceil(w - 1e-6));
  height = static_cast<int>(std::ceil(h - 1e-6));
  return true;
}

Owned<RsvgHandle> Open(const Source& source, std::string& error) {
  GError* raw = nullptr;
  Owned<RsvgHandle> handle(rsvg_handle_new_from_file(source.file.c_str(), &raw));
  if (!handle) error = source.file.string() + ": " + Message(raw);
  return handle;
}

}  // namespace

bool Draw(const Source& source, const std::filesystem::path& png, Drawn& drawn, std::string& error) {
  const auto handle = Open(source, error);
  if (!handle) return false;
  // drawn is filled in before rendering, so after a false return it can hold a source and size
  // with no picture behind them.
  drawn.source = source;
  if (!SizeOf(source, handle.get(), drawn.width, drawn.height, error)) return false;
  const Owned<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, drawn.width, drawn.height));
  const Owned<cairo_t> cairo(cairo_create(surface.get()));
  const RsvgRectangle viewport{0, 0, static_cast<double>(drawn.width), static_cast<double>(drawn.height)};
  GError* raw = nullptr;
  if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &raw)) {
    error = source.file.string() + ": " + Message(raw);
    return false;
  }
  cairo_surface_flush(surface.get());
  if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + png.string();
    return false;
  }
  return true;
}

bool WriteManifest(const std::vector<Drawn>& drawn, const std::filesystem::path& file, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "{\n";
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    out << "  \"" << d.source.name << "\": {\"width\": " << d.width << ", \"height\": " << d.height;
    if (d.source.slice) {
      const auto& s = *d.source.slice;
      out << ", \"border\": [" << s[0] << ", " << s[1] << ", " << s[2] << ", " << s[3] << "]";
    }
    // JSON allows no comma after the last entry, hence the test against the list's size.
    out << "}" << (i + 1 < drawn.size() ? "," : "") << "\n";
  }
  out << "}\n";
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool Check(const Source& source, const std::filesystem::path& png, std::string& error) {
  const auto handle = Open(source, error);
  if (!handle) return false;
  int width = 0, height = 0;
  if (!SizeOf(source, handle.get(), width, height, error)) return false;
  const Owned<cairo_surface_t> surface(cairo_image_surface_create_from_png(png.c_str()));
  // cairo returns an error surface rather than null when loading fails, so the status is what
  // reveals a missing or broken file.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = png.string() + ": not a readable PNG";
    return false;
  }
  // This test also protects the loops below, which index the PNG's pixels by the source's width
  // and height.
  if (cairo_image_surface_get_width(surface.get()) != width || cairo_image_surface_get_height(surface.get()) != height) {
    error = png.string() + ": not the size its source declares";
    return false;
  }
  const auto* data = cairo_image_surface_get_data(surface.get());
  // Rows lie stride bytes apart, which can be more than four times the width, so each row address
  // is computed in bytes.
  const int stride = cairo_image_surface_get_stride(surface.get());
  // Counts pixels with nonzero alpha, the top byte of each 32-bit word. A 100 by 100 picture needs
  // at least 200 of them.
  std::size_t inked = 0;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      if ((row[x] >> 24) > 0) ++inked;
      // Two colours are enough to pass, so the set stops growing at eight and stays cheap on large
      // pictures.
      if (colours.size() < 8) colours.insert(row[x]);
    }
  }
  // At least a fiftieth of the picture drawn, and more than one colour in it.
  if (inked * 50 < static_cast<std::size_t>(width) * height || colours.size() < 2) {
    error = png.string() + ": blank or flat";
    return false;
  }
  return true;
}

}  // namespace svgraster
