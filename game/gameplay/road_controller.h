#pragma once
// The road ring of the play scene. For now it only holds the shared road material that the
// road spawner puts on every piece; laying out the ring comes with the road-ring behaviour.
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "game/state/singleton_component.h"

class RoadController : public SingletonComponent<RoadController> {
 public:
  // The shared road material: "Road/RoadMaterial" of the resource folder, read at the first
  // call; null when there is none.
  std::shared_ptr<engine::Material> GetMaterial();

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  std::shared_ptr<engine::Material> _roadMaterial;
  const std::string _objectPath = "Road/";
};
