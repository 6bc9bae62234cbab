#pragma once
// The sizes of the theme-shop cells and of the grid that holds them, shared by the cell
// templates and the theme popup's tab pages. Canvas units.
#include "engine/math/vector.h"
#include "game/catalogue/shop_item_data.h"

struct ShopGridDef {
  float width = 940;    // of a tab's content
  float padding = 20;   // around the block of cells
  float spacing = 24;   // between cells
  float wideHeight = 400;    // car and environment cells
  float narrowHeight = 430;  // road, trail and character cells
};
inline constexpr ShopGridDef kShopGrid{};

struct ShopCellLayout {
  engine::Vector2 size;      // of the cell
  engine::Vector2 iconSize;  // the picture's box in the upper part of the cell
  int columns;               // cells per row of the grid
  int infoLines;             // the info line wraps onto this many lines
};

// Car and environment cells are wide, two to a row, with a landscape picture; road, trail and
// character cells narrow, three to a row, with a square one. Throws std::out_of_range for a
// category outside the five.
ShopCellLayout ShopCellLayoutOf(ShopItemData::ItemType itemType);
