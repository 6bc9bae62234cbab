#pragma once
// How a surface looks: a colour, a texture in the "_BaseMap" slot, lit or unlit, opaque or
// transparent. A copy shares the textures and owns its other values, so each car can take
// a material of its own from the theme's (`std::make_shared<Material>(*theme_material)`).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/template.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine {

class Material final : public Asset {
 public:
  enum class Shader { Lit, Unlit };      // Lit: ambient plus the directional light (lambert)
  enum class Surface { Opaque, Transparent };
  enum class Blend { Alpha, Additive };  // transparent surfaces only

  static constexpr std::string_view kBaseMap = "_BaseMap";

  explicit Material(std::string name = "Material", Shader shader = Shader::Lit);
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  Color color = Color::White();  // multiplies the texture and the vertex colours
  Shader shader;
  Surface surface = Surface::Opaque;
  Blend blend = Blend::Alpha;
  bool doubleSided = false;
  Vector2 mainTextureScale{1, 1}, mainTextureOffset{0, 0};  // uv * scale + offset

  // Textures by slot name; an empty texture clears the slot. Only "_BaseMap" is drawn.
  void SetTexture(std::string_view slot, std::shared_ptr<const Texture> texture);
  std::shared_ptr<const Texture> GetTexture(std::string_view slot) const;
  bool HasTexture(std::string_view slot) const { return GetTexture(slot) != nullptr; }
  std::shared_ptr<const Texture> mainTexture() const { return GetTexture(kBaseMap); }
  void SetMainTexture(std::shared_ptr<const Texture> texture) { SetTexture(kBaseMap, std::move(texture)); }

  // Drawn in the blended pass: a transparent surface, or any colour with alpha below 1
  // (so fading an opaque material out works).
  bool IsTransparent() const { return surface == Surface::Transparent || color.a < 0.999f; }

 private:
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
};

}  // namespace engine
