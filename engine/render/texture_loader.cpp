/*
 * Finds a texture by path: a registered TextureAsset wins, otherwise the normalised path is tried
 * under the folder's root as .png and then .jpg. Each failure is logged and gives null.
 */
#include "engine/render/texture_loader.h"

#include <filesystem>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/render/image_codec.h"

namespace engine {

TextureAsset::TextureAsset(std::shared_ptr<const Texture> texture) : texture_(std::move(texture)) {
  if (texture_) SetAssetName(texture_->name);
}

std::shared_ptr<const Texture> LoadTexture(const ResourceFolder& folder, std::string_view path) {
  if (auto registered = folder.Load<TextureAsset>(path); registered && registered->texture()) return registered->texture();
  const auto normal = NormalizeResourcePath(path);
  if (!normal || normal->empty()) {
    Log::Error("Texture path refused: " + std::string(path));
    return nullptr;
  }
  for (const char* extension : {".png", ".jpg"}) {
    const std::filesystem::path file = folder.root() / (*normal + extension);
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be examined counts as absent
    // and the next extension is tried.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::string error;
    auto image = ReadImageFile(file, &error);
    // A .png that exists but cannot be read ends the search; the .jpg is not tried.
    if (!image) {
      Log::Error("Texture " + *normal + " cannot be read: " + error);
      return nullptr;
    }
    return std::make_shared<const Texture>(std::move(*image));
  }
  Log::Error("Texture not found: " + *normal);
  return nullptr;
}

}  // namespace engine
