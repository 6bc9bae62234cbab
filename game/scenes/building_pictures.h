#pragma once
// The building pictures of the victory celebration and of the quiz that asks which one was
// seen, in one order: a building's number (GameManager::BuildingIndex) is its place here.
#include <array>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/sprite.h"

// Sprite names ("UI/<name>.png"); each has its own silhouette and colour.
inline constexpr std::array<const char*, 6> kBuildingPictures = {"Building1", "Building2", "Building3",
                                                                 "Building4", "Building5", "Building6"};

// The pictures from the world's sprite library, in the order above.
std::vector<engine::Sprite> BuildingSprites(engine::World& world);
