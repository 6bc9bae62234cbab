/*
 * Keeps a material's textures in a map by slot name, where a slot not set reads as null.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(std::string name, Shader shader_kind) : shader(shader_kind) { SetAssetName(std::move(name)); }

void Material::SetTexture(std::string_view slot, std::shared_ptr<const Texture> texture) {
  if (!texture) {
    // The map's std::less<> comparator lets find take the string_view without building a
    // std::string.
    if (auto it = textures_.find(slot); it != textures_.end()) textures_.erase(it);
    return;
  }
  textures_.insert_or_assign(std::string(slot), std::move(texture));
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view slot) const {
  auto it = textures_.find(slot);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
