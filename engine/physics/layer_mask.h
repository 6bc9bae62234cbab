#pragma once
// Layers by name and masks of layers. A mask has bit n set for layer n (0..31).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerBits = std::uint32_t;

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  // Built-in layers.
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  // The first project layer.
  static constexpr int kObstacle = 8;

  // The layer's index, or -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // The layer's name; empty for an unnamed layer or an index outside 0..31.
  static std::string LayerToName(int layer);
  // Names project layers 8..31 (false for a built-in or out-of-range index, or an empty name).
  static bool DefineLayer(int layer, std::string name);
  // The mask of the named layers; unknown names add nothing.
  static LayerBits GetMask(std::initializer_list<std::string_view> names);
  static constexpr LayerBits Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerBits{1} << layer : LayerBits{0};
  }

 private:
  static std::array<std::string, kLayerCount>& Names();
};

}  // namespace engine
