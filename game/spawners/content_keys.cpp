/*
 * Builds catalogue keys as slash-separated text and gives the theme count of each shop category.
 * The themed keys share one helper for their common start, and an enum value outside the known
 * ones throws instead of yielding a wrong key or count.
 */
#include "game/spawners/content_keys.h"

#include <stdexcept>

namespace content_keys {
namespace {
// Theme("Car", 2) gives "Car/Theme2"; the number is not checked against ThemeCount.
std::string Theme(const char* kind, int theme) { return std::string(kind) + "/Theme" + std::to_string(theme); }

const char* TypeName(CarType type) {
  switch (type) {
    case CarType::X3: return "X3";
    case CarType::X4: return "X4";
    case CarType::X5: return "X5";
  }
  // Reached only by a value cast from outside the enumerators, since each case returns.
  throw std::out_of_range("CarType has no value " + std::to_string(static_cast<int>(type)));
}
}  // namespace

int ThemeCount(ShopItemData::ItemType itemType) {
  switch (itemType) {
    case ShopItemData::ItemType::Car: return kCarThemeCount;
    case ShopItemData::ItemType::Environment: return kEnvironmentThemeCount;
    case ShopItemData::ItemType::Road: return kRoadThemeCount;
    case ShopItemData::ItemType::Trail: return kTrailThemeCount;
    case ShopItemData::ItemType::Charecter: return kCharecterThemeCount;
  }
  throw std::out_of_range("itemType: no theme category " + std::to_string(static_cast<int>(itemType)));
}

std::string Car(int theme, CarType type) { return Theme("Car", theme) + "/" + TypeName(type); }
std::string CarTrail(int theme) { return Theme("CarTrail", theme); }
std::string Charecter(int theme) { return Theme("Charecter", theme); }

std::vector<std::string> Obstacles() {
  return {"Environment/Obstacle/Crates", "Environment/Obstacle/Barrels", "Environment/Obstacle/Planter",
          "Environment/Obstacle/Cones"};
}

// RoadSpawner picks its template by index, so a list built from these keys must keep this order.
std::vector<std::string> RoadPieces() { return {"RoadPiece/Straight", "RoadPiece/Corner", "RoadPiece/ExitCorner"}; }

std::string ShopCell(ShopItemData::ItemType itemType) { return "ShopCell/" + ItemTypeName(itemType); }

}  // namespace content_keys
