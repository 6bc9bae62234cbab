#pragma once
// The view states of a theme-shop cell.

namespace ThemeSelection {

enum class ButtonState {
  Empty = 0,                  // nothing shown yet
  SelectedFor24Hours = 1,     // rented and selected
  NotSelectedFor24Hours = 2,  // rented, another theme selected
  Locked = 3,                 // not owned: lock and price
  Unlocked = 4,               // owned, another theme selected
  Selected = 5,               // owned and selected
};

}  // namespace ThemeSelection
