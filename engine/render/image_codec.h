#pragma once
// Picture files to and from textures (8-bit RGBA, rows top to bottom).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

// PNG, JPEG, BMP or TGA bytes; empty with the reason in error when undecodable.
std::optional<Texture> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<Texture> ReadImageFile(const std::filesystem::path& path, std::string* error = nullptr);
// PNG bytes of the picture; empty when it has no pixels or its buffer does not match its size.
std::vector<std::uint8_t> EncodePng(const Texture& image);
// Writes a PNG; false (and logged) when the picture is empty or the file cannot be written.
bool WritePng(const Texture& image, const std::filesystem::path& path);

// A picture of one colour.
Texture SolidTexture(int width, int height, Color color, std::string name = "Solid");
// The pixel at x from the left, y from the top; clear outside the picture.
Color PixelAt(const Texture& image, int x, int y);

}  // namespace engine
