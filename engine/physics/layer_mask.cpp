/*
 * Keeps one table of 32 layer names for the whole process and translates between names, indices
 * and mask bits.
 */
#include "engine/physics/layer_mask.h"

namespace engine {

std::array<std::string, LayerMask::kLayerCount>& LayerMask::Names() {
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> n;
    n[kDefault] = "Default";
    n[kTransparentFX] = "TransparentFX";
    n[kIgnoreRaycast] = "Ignore Raycast";
    n[kWater] = "Water";
    n[kUI] = "UI";
    n[kObstacle] = "Obstacle";
    return n;
  }();
  return names;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first
  // unnamed layer.
  if (name.empty()) return -1;
  const auto& names = Names();
  // The lowest index wins if two layers share a name.
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

bool LayerMask::DefineLayer(int layer, std::string name) {
  if (layer < kObstacle || layer >= kLayerCount || name.empty()) return false;
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

LayerBits LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerBits mask = 0;
  // An unknown name gives index -1, for which Bit returns 0. "Water" and "Obstacle" give 1 << 4 |
  // 1 << 8 = 272.
  for (std::string_view name : names) mask |= Bit(NameToLayer(name));
  return mask;
}

}  // namespace engine
