#pragma once
// The content-catalogue keys of the templates the spawners load, and how many themes of each
// category the game ships (the theme catalogue records number them from 1).
#include <string>
#include <vector>

#include "game/catalogue/shop_item_data.h"
#include "game/level/level_data.h"

namespace content_keys {

inline constexpr int kCarThemeCount = 4;          // Classic, Service, Vintage, Sci-fi
inline constexpr int kEnvironmentThemeCount = 4;  // City, Desert, Snow, Farm (scenes 1 to 4)
inline constexpr int kRoadThemeCount = 4;         // Road1 to Road4
inline constexpr int kTrailThemeCount = 4;        // Classic, Desert, Snow, Sci-fi
inline constexpr int kCharecterThemeCount = 4;    // ZEK, GREYVEIL, SPELLSHADE, REDCAP

// The number of themes of a category; throws std::out_of_range outside the five.
int ThemeCount(ShopItemData::ItemType itemType);

// The "Spawner" template: its key and its label.
inline constexpr const char* kSpawner = "Spawner";
inline constexpr const char* kSpawnerLabel = "Spawner";

// "Car/Theme2/X4": a car template of a car theme (from 1) and a length class.
std::string Car(int theme, CarType type);
// "CarTrail/Theme3", "Charecter/Theme1": a trail or walking-person template of a theme.
std::string CarTrail(int theme);
std::string Charecter(int theme);
// Walls and inner obstacles.
inline constexpr const char* kWall = "Environment/Wall";
inline constexpr const char* kWallCorner = "Environment/WallCorner";
// Every kind of inner obstacle, "Environment/Obstacle/Crates" and so on.
std::vector<std::string> Obstacles();
// The road pieces by road type: 0 straight, 1 corner, 2 the corner the exit road leaves at.
std::vector<std::string> RoadPieces();
// "ShopCell/Car": the theme-shop cell template of a category.
std::string ShopCell(ShopItemData::ItemType itemType);

// Labels that group the templates of each kind.
inline constexpr const char* kCarsLabel = "Cars";
inline constexpr const char* kTrailsLabel = "CarTrails";
inline constexpr const char* kCharectersLabel = "Charecters";
inline constexpr const char* kEnvironmentLabel = "EnvironmentObjects";
inline constexpr const char* kRoadsLabel = "Roads";
inline constexpr const char* kShopCellsLabel = "ShopCells";

}  // namespace content_keys
