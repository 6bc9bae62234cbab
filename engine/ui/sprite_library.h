#pragma once
// The pictures that images and soft masks show, by sprite name: textures registered by
// code first, else the resource folder's "<folder>/<name>.png" (folder "UI" by default, so
// "Panel" reads "UI/Panel.png"). Nine-slice borders come from the folder's manifest
// "<folder>/Sprites.json", which the art tool writes:
//   {"Panel": {"width": 256, "height": 256, "border": [left, bottom, right, top]}, ...}
// with the borders in sprite pixels from each edge.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

namespace engine {

class World;

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // sprite pixels

  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
  bool operator==(const SpriteBorder&) const = default;
};

struct SpriteEntry {
  std::shared_ptr<const Texture> texture;
  SpriteBorder border;
  Vector2 size;  // pixels
};

class SpriteLibrary {
 public:
  explicit SpriteLibrary(World& world) : world_(world) {}
  // The world's library (a world service, made on first use).
  static SpriteLibrary& Of(World& world);

  std::string folder = "UI";

  // Replaces what the name showed before.
  void Register(std::string name, std::shared_ptr<const Texture> texture, SpriteBorder border = {});
  // Null, logged once per name, when there is no such picture.
  const SpriteEntry* Find(std::string_view name);
  // A sprite of that name at its picture's size (no size when there is no picture).
  Sprite Get(std::string_view name);
  // Pictures looked for in the folder so far, found or not (each name once), for tests.
  std::uint64_t reads() const { return reads_; }

 private:
  std::optional<SpriteBorder> ManifestBorder(std::string_view name);

  World& world_;
  std::map<std::string, std::optional<SpriteEntry>, std::less<>> entries_;  // empty: known missing
  std::optional<std::map<std::string, SpriteBorder, std::less<>>> manifest_;
  std::uint64_t reads_ = 0;
};

}  // namespace engine
