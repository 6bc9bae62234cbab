#pragma once
// Textures from the resource folder: "Road/RoadTexture/road-texture1" reads
// "<root>/Road/RoadTexture/road-texture1.png" (else .jpg). Textures written as code can be
// registered under a path as a TextureAsset and are found first.
#include <memory>
#include <string_view>

#include "engine/core/template.h"
#include "engine/render/texture.h"

namespace engine {

class ResourceFolder;

class TextureAsset final : public Asset {
 public:
  explicit TextureAsset(std::shared_ptr<const Texture> texture);
  const std::shared_ptr<const Texture>& texture() const { return texture_; }

 private:
  std::shared_ptr<const Texture> texture_;
};

// Null, logged, when there is no such picture or it cannot be decoded. The texture is
// named after the file (without its extension).
std::shared_ptr<const Texture> LoadTexture(const ResourceFolder& folder, std::string_view path);

}  // namespace engine
