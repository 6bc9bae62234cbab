/*
 * Checks and writes for getting a theme, built on static saved state. RecordUnlock looks for the
 * number in the owned list before it appends, and both batching functions go through it. BuyTheme
 * makes its checks before the batch opens, so a refusal opens no batch.
 */
#include "game/themes/theme_purchase.h"

#include <algorithm>
#include <vector>

#include "game/base/saturating.h"
#include "game/state/common_game_data.h"
#include "game/state/pref_manager.h"
#include "game/state/theme_saved_data_manager.h"

namespace ThemeSelection {

bool RecordUnlock(int number, const ShopItemData& record) {
  const std::vector<int> owned = ThemeSavedDataManager::Get_Unlocked_List_For_Current_Category(record.itemType);
  if (std::find(owned.begin(), owned.end(), number) != owned.end()) return false;
  ThemeSavedDataManager::Add_In_UnlockedData(record, number);
  ThemeSavedDataManager::Set_CategoryThemeNumber(record, number);
  return true;
}

bool GrantTheme(int number, const ShopItemData& record) {
  bool unlocked = false;
  const bool landed = PrefManager::Atomically([&] { unlocked = RecordUnlock(number, record); });
  // Both flags are needed: a batch can land with nothing written because the theme was owned, and
  // unlocked can be true in a batch that was then undone.
  return landed && unlocked;
}

PurchaseResult BuyTheme(const ShopItemData& record) {
  // Ownership is tested before the price, so an owned theme gives AlreadyOwned even when the coins
  // would not cover it.
  if (!ThemeSavedDataManager::Is_Theme_Locked(record.itemType, record.index)) return PurchaseResult::AlreadyOwned;
  if (CommonGameData::Coin() < record.coinPrice) return PurchaseResult::NotEnoughCoins;
  const bool landed = PrefManager::Atomically([&] {
    CommonGameData::SetCoin(SaturatingSub(CommonGameData::Coin(), record.coinPrice));
    RecordUnlock(record.index, record);
  });
  return landed ? PurchaseResult::Bought : PurchaseResult::NotSaved;
}

}  // namespace ThemeSelection
