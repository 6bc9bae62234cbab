/*
 * Converts between encoded image bytes and Texture pixels, four bytes each, by way of the stb
 * libraries. ReadImageFile loads a whole file and hands it to DecodeImage; WritePng sends the
 * bytes from EncodePng to disk. Failures come back as an empty optional, an empty vector or false,
 * with the reason in the caller's string when reading and in the log when writing a PNG. HasPixels
 * keeps the encoders and PixelAt from indexing a buffer that does not match its width and height.
 */
#include "engine/render/image_codec.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"

// The one place the image codecs are compiled.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
// Clamped first, since a value beyond 255 would not fit the byte. Rounds to nearest: 0.5 gives
// 128.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// The encoders' output sink: appends to a std::vector<std::uint8_t>.
void AppendBytes(void* context, void* data, int size) {
  // An encoder may deliver one picture in several pieces, so each is added at the end.
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Widening the width first makes the product a std::size_t, so large sizes do not overflow int.
bool HasPixels(const Texture& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}
}  // namespace

std::optional<Texture> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error, std::size_t maxPixels) {
  // stb takes the length as an int, so anything longer than INT_MAX is refused before the casts
  // below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    if (error) *error = "no image data";
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  // The header alone first: a small file may describe a huge picture.
  if (maxPixels != kNoPixelCap &&
      stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) &&
      static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > maxPixels) {
    if (error)
      *error = "picture too large (" + std::to_string(w) + " x " + std::to_string(h) + " pixels, at most " +
               std::to_string(maxPixels) + ")";
    return std::nullopt;
  }
  // Asks for 4 channels whatever the file holds, so the buffer is w * h * 4 bytes; channels
  // receives the file's own count. Data whose header could not be read above also comes here,
  // leaving the decoder to give the reason.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "undecodable image";
    return std::nullopt;
  }
  Texture image;
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  // The pixels were copied into the texture, so stb's own buffer can be released.
  stbi_image_free(data);
  return image;
}

std::optional<Texture> ReadImageFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path.string();
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto image = DecodeImage(bytes, error);
  // Named after the file without folder or extension: "art/wood.png" gives "wood".
  if (image) image->name = path.stem().string();
  return image;
}

std::vector<std::uint8_t> EncodePng(const Texture& image) {
  std::vector<std::uint8_t> encoded;
  if (!HasPixels(image)) return encoded;
  // The last argument is the distance between rows in bytes. On failure partial output is dropped,
  // so callers can take an empty result as failure.
  if (!stbi_write_png_to_func(AppendBytes, &encoded, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    encoded.clear();
  return encoded;
}

std::vector<std::uint8_t> EncodeJpeg(const Texture& image, int quality) {
  std::vector<std::uint8_t> encoded;
  if (!HasPixels(image)) return encoded;
  // The format has no alpha, so that channel is lost. Quality is held to 1 to 100: 0 becomes 1.
  if (!stbi_write_jpg_to_func(AppendBytes, &encoded, image.width, image.height, 4, image.rgba.data(),
                              std::clamp(quality, 1, 100)))
    encoded.clear();
  return encoded;
}

bool WritePng(const Texture& image, const std::filesystem::path& path) {
  const auto encoded = EncodePng(image);
  if (encoded.empty()) {
    Log::Error("PNG not written: the picture is empty (" + path.string() + ")");
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
  // Closing flushes the buffered bytes, so an error that appears only then, such as a full disk,
  // is caught by the check below, as is a failed open.
  out.close();
  if (!out) {
    Log::Error("PNG not written: cannot write " + path.string());
    return false;
  }
  return true;
}

Texture SolidTexture(int width, int height, Color color, std::string name) {
  Texture image;
  image.name = std::move(name);
  // A negative size counts as 0 and leaves a texture without pixels, which HasPixels rejects.
  image.width = std::max(0, width);
  image.height = std::max(0, height);
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::copy(px, px + 4, image.rgba.begin() + i);
  return image;
}

Color PixelAt(const Texture& image, int x, int y) {
  if (!HasPixels(image) || x < 0 || y < 0 || x >= image.width || y >= image.height) return Color::Clear();
  // Rows lie one after another: at width 10, x = 3 and y = 2 is pixel 23, at byte 92.
  const std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
