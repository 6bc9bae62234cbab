/*
 * Draws a small tinted picture for each road theme and puts it in the world's resource folder
 * under the path RoadController gives for that theme. The pixels come from a fixed number sequence
 * seeded by the theme, so each run produces the same textures.
 */
#include "game/scenes/road_textures.h"

#include <array>
#include <cstdint>
#include <memory>

#include "engine/content/resource_folder.h"
#include "engine/render/texture.h"
#include "engine/render/texture_loader.h"
#include "game/gameplay/road_controller.h"
#include "game/spawners/content_keys.h"

namespace {

constexpr int kSize = 32;  // pixels per side

struct RoadTint {
  std::uint8_t r, g, b;
  int grain;  // strength of the speckle, 0 to 255
};

// Road theme n is entry n - 1: grey asphalt, red brick, sandy dirt, blue night asphalt.
constexpr std::array<RoadTint, content_keys::kRoadThemeCount> kTints = {{
    {235, 235, 235, 40},
    {245, 190, 170, 60},
    {250, 225, 180, 70},
    {190, 205, 245, 35},
}};

std::shared_ptr<engine::Texture> Draw(int theme, const RoadTint& tint) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = "road-texture" + std::to_string(theme);
  texture->width = texture->height = kSize;
  texture->rgba.resize(kSize * kSize * 4);
  std::uint32_t state = 0x9e3779b9u * static_cast<std::uint32_t>(theme);
  for (int i = 0; i < kSize * kSize; ++i) {
    // Unsigned arithmetic wraps on overflow by definition, so the sequence is the same on every
    // platform.
    state = state * 1664525u + 1013904223u;  // a fixed speckle per theme
    // The top byte, 0 to 255, is scaled to 0 to grain. A grain of 40 therefore gives shades from
    // 215 to 255; a grain above 255 could make the shade negative.
    const int speckle = static_cast<int>(state >> 24) * tint.grain / 255;
    // Only theme 2 has joints. Rows 0, 8, 16 and 24 are horizontal lines; upright ones are 16
    // apart and shift by 8 in every other course, at x 0 and 16, then 8 and 24. Four courses fit
    // the 32 pixels, so the pattern repeats without a seam.
    const bool brickLine = theme == 2 && (i / kSize % 8 == 0 || (i % kSize + (i / kSize / 8 % 2) * 8) % 16 == 0);
    const int shade = brickLine ? 150 : 255 - speckle;
    auto channel = [shade](std::uint8_t c) { return static_cast<std::uint8_t>(c * shade / 255); };
    texture->rgba[i * 4 + 0] = channel(tint.r);
    texture->rgba[i * 4 + 1] = channel(tint.g);
    texture->rgba[i * 4 + 2] = channel(tint.b);
    texture->rgba[i * 4 + 3] = 255;
  }
  return texture;
}

}  // namespace

void RegisterRoadTextures(engine::World& world) {
  auto& folder = engine::ResourceFolder::Of(world);
  // Theme 1 stands for the whole set, because the loop below registers all themes together.
  if (folder.Load<engine::TextureAsset>(RoadController::TexturePath(1))) return;
  for (int theme = 1; theme <= content_keys::kRoadThemeCount; ++theme)
    folder.Register(RoadController::TexturePath(theme),
                    std::make_shared<engine::TextureAsset>(Draw(theme, kTints[static_cast<std::size_t>(theme - 1)])));
}
