#pragma once
// Picture files to and from textures (8-bit RGBA, rows top to bottom).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

constexpr std::size_t kNoPixelCap = SIZE_MAX;

// PNG, JPEG, BMP or TGA bytes; empty with the reason in error when undecodable or when its
// width times height exceeds maxPixels (then nothing is decoded).
std::optional<Texture> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                   std::size_t maxPixels = kNoPixelCap);
std::optional<Texture> ReadImageFile(const std::filesystem::path& path, std::string* error = nullptr);
// PNG bytes of the picture; empty when it has no pixels or its buffer does not match its size.
std::vector<std::uint8_t> EncodePng(const Texture& image);
// JPEG bytes (quality 1 to 100; no alpha); empty as for EncodePng.
std::vector<std::uint8_t> EncodeJpeg(const Texture& image, int quality = 90);
// Writes a PNG; false (and logged) when the picture is empty or the file cannot be written.
bool WritePng(const Texture& image, const std::filesystem::path& path);

// A picture of one colour.
Texture SolidTexture(int width, int height, Color color, std::string name = "Solid");
// The pixel at x from the left, y from the top; clear outside the picture.
Color PixelAt(const Texture& image, int x, int y);

}  // namespace engine
