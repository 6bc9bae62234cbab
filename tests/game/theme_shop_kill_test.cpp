// A process killed in the middle of a burst of theme purchases: a child opens a preference
// file, gives itself coins and buys theme after theme until the parent kills it at a random
// moment. Reopened, the file's coins and owned themes still add up: every coin that left was
// paid for a theme that is owned, every owned list is whole and in order, and each category's
// selection is the theme it bought last.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/json_record.h"
#include "engine/store/pref_store.h"
#include "engine/store/sqlite_pref_store.h"
#include "game/state/common_game_data.h"
#include "game/state/theme_saved_data_manager.h"
#include "game/themes/theme_purchase.h"

namespace {

using ItemType = ShopItemData::ItemType;

constexpr int kStartCoins = 2'000'000'000;

// The price of theme n of a category in the burst: small and uneven, so a lost coin shows.
int Price(ItemType type, int number) { return 3 + static_cast<int>(type) + number % 7; }

ShopItemData Theme(ItemType type, int number) {
  ShopItemData record;
  record.itemType = type;
  record.index = number;
  record.coinPrice = Price(type, number);
  return record;
}

// The child: buys themes 2, 3, ... of each category in turn until it is killed. Writes one
// byte to ready once its coins are stored.
[[noreturn]] void BuyUntilKilled(const std::filesystem::path& file, int ready) {
  engine::Log::SetEcho(false);
  ThemeSavedDataManager::SetCatalogueLoader({});  // numbers beyond the shipped catalogue
  std::shared_ptr<engine::PrefStore> store = engine::SqlitePrefStore::Open(file);
  if (!store) _exit(2);
  engine::Prefs::Install(store);
  CommonGameData::SetCoin(kStartCoins);
  const char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(3);
  for (int number = 2;; ++number)
    for (ItemType type : kAllItemTypes)
      if (ThemeSelection::BuyTheme(Theme(type, number)) != ThemeSelection::PurchaseResult::Bought) _exit(4);
}

class ThemeShopKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("ringroad_shop_kill_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Log::SetEcho(false);
  }
  void TearDown() override {
    engine::Prefs::Install(nullptr);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(ThemeShopKillTest, AKillInABurstOfPurchasesLosesNeitherCoinsNorThemes) {
  std::random_device entropy;
  std::uniform_int_distribution<int> delayMs(20, 200);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::filesystem::path file = dir_ / ("prefs" + std::to_string(round) + ".sqlite");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      BuyUntilKilled(file, fds[1]);
    }
    close(fds[1]);
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1) << "the child stored its coins";
    close(fds[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(entropy)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before the kill: " << status;

    auto store = engine::SqlitePrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    const int coins = store->GetInt("CommonGameData_Coin", -1);
    long long paid = 0;
    std::vector<int> bought;  // per category, themes bought
    for (ItemType type : kAllItemTypes) {
      SCOPED_TRACE(ItemTypeName(type));
      const std::string key = ThemeSavedDataManager::GetKeyName(type);
      std::vector<int> owned{1};
      if (store->HasKey(key)) {
        auto list = engine::json::ParseIntList(store->GetString(key, ""));
        ASSERT_TRUE(list) << "the owned list reads: " << store->GetString(key, "");
        owned = *list;
      }
      // Whole and in order: 1, then 2, 3, ... as they were bought.
      for (std::size_t i = 0; i < owned.size(); ++i) ASSERT_EQ(owned[i], static_cast<int>(i) + 1);
      for (std::size_t i = 1; i < owned.size(); ++i) paid += Price(type, owned[i]);
      bought.push_back(static_cast<int>(owned.size()) - 1);
      const int selected = store->GetInt("ThemeSavedDataManager_" + ItemTypeName(type) + "ThemeNumber", 1);
      EXPECT_EQ(selected, owned.back()) << "the selection came with the last purchase";
    }
    EXPECT_EQ(static_cast<long long>(coins) + paid, kStartCoins) << "coins left plus prices paid";
    // The purchases went round the categories in turn, so the kill left a prefix of them.
    for (std::size_t i = 1; i < bought.size(); ++i) {
      EXPECT_LE(bought[i], bought[i - 1]);
      EXPECT_GE(bought[i], bought[0] - 1);
    }
    EXPECT_GT(bought[0], 0) << "the kill came after some purchases";
  }
}

}  // namespace
