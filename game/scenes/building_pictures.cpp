/*
 * Looks up the building names one by one, so list positions match building numbers.
 */
#include "game/scenes/building_pictures.h"

#include "engine/ui/sprite_library.h"

std::vector<engine::Sprite> BuildingSprites(engine::World& world) {
  std::vector<engine::Sprite> sprites;
  for (const char* name : kBuildingPictures) sprites.push_back(engine::SpriteLibrary::Of(world).Get(name));
  return sprites;
}
