#pragma once
// The saved side of getting a theme. Ownership and selection are written in one batch of the
// preference store, and a purchase takes its coins in that same batch, so a failed write or a
// killed process leaves all of it or none of it: never coins gone without the theme, nor the
// theme without the coins. The screens refresh after a batch has landed.
#include "game/catalogue/shop_item_data.h"

namespace ThemeSelection {

// Appends number to the owned themes of the record's category and selects it there; false,
// writing nothing, when it is owned already. Not a batch of its own: callers wrap it.
bool RecordUnlock(int number, const ShopItemData& record);

// RecordUnlock as one batch; true when the theme was not owned and the batch landed.
bool GrantTheme(int number, const ShopItemData& record);

enum class PurchaseResult {
  Bought,          // coins taken, theme owned and selected
  NotEnoughCoins,  // fewer coins than the price: nothing written
  AlreadyOwned,    // nothing written
  NotSaved,        // the batch was undone: nothing changed
};

// Buys the record's theme for its coinPrice: coins >= price takes them (a price equal to the
// coins held leaves 0), records ownership and selects the theme, all in one batch. The coin
// counter is not refreshed here.
PurchaseResult BuyTheme(const ShopItemData& record);

}  // namespace ThemeSelection
