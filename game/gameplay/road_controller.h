#pragma once
// The road ring of the play scene: the shared road material with the selected road theme's
// texture, and the requests for the ring's pieces that the level builder makes.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/template.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/level/board_geometry.h"
#include "game/level/road_layout.h"
#include "game/base/singleton_component.h"

class RoadController : public SingletonComponent<RoadController> {
 public:
  // The shared road material "Road/RoadMaterial" of the resource folder, read at the first
  // call (at the latest when the controller starts); null when there is none.
  std::shared_ptr<engine::Material> GetMaterial();
  // "Road/RoadTexture/road-texture<n>" of the selected road theme n; null when missing.
  std::shared_ptr<const engine::Texture> GetTexture() const;
  float Get_RoadWidth() const { return roadWidth; }
  // The template at "Road/<name>" of the resource folder, or null.
  std::shared_ptr<engine::Template> Get_Object(std::string_view name) const;

  // Requests to the road spawner (nothing without one).
  void LeftOrRightRoadAdd(const board::LotBounds& lot, float x);
  void UpOrDownRoadAdd(const board::LotBounds& lot, float z);
  void Out_Road(const board::LotBounds& lot, float x);
  void Add_Road_Corner(const board::LotBounds& lot);

  // "Road/RoadTexture/road-texture" and the theme number.
  static std::string TexturePath(int roadTheme);

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  static void Request(const std::vector<road_layout::RoadPiece>& pieces);

  float roadWidth = 30;
  std::shared_ptr<engine::Material> _roadMaterial;
  const std::string _objectPath = "Road/";
  const float _offsetInY = board::kOffSetInY;
};
