#pragma once
// Rent records: a car theme and an environment theme usable for 24 hours without being
// owned. The game only reads them and clears one when its theme is bought.
#include <string>

#include "engine/core/wall_clock.h"
#include "engine/json/json_record.h"
#include "game/catalogue/shop_item_data.h"

class CarSceneRentRewardData {
 public:
  CarSceneRentRewardData() = delete;

  // The Index of a record that rents nothing.
  static constexpr int kNoRent = 999;

  // One rent, stored as JSON: {"ItemType":0,"Index":999,"DateTime":""}.
  struct RentItemClass {
    ShopItemData::ItemType ItemType = ShopItemData::ItemType::Car;
    int Index = kNoRent;   // theme number; kNoRent when nothing is rented
    std::string DateTime;  // when the rent began, a stored date (stored_date.h)
  };

  // --- Stored values (keys "CarSceneRentRewardData_<Property>")
  // Without a key, or with a text that is not a readable record (logged), these read as the
  // empty record of their category (index 999, empty date).
  static RentItemClass RentCarItemInGame();
  static void SetRentCarItemInGame(const RentItemClass& item);
  static RentItemClass RentSceneItemInGame();
  static void SetRentSceneItemInGame(const RentItemClass& item);
  static int LastSelectedCar();  // default 1
  static void SetLastSelectedCar(int value);
  static int LastSelectedScene();  // default 1
  static void SetLastSelectedScene(int value);
  static int LastRentCar();  // default 1
  static void SetLastRentCar(int value);
  static int LastRentScene();  // default 1
  static void SetLastRentScene(int value);
  static int CarSceneThemeRewardItemTypeNumber();  // cycles 1, 2; default 1
  static void SetCarSceneThemeRewardItemTypeNumber(int value);

  // Whether the theme is rented and less than 24 hours have passed since the rent began.
  // Road, Trail and Charecter give false; an unreadable date (logged) gives false.
  static bool ItemIsActivatedFor24Hour(ShopItemData::ItemType itemType, int index);

  // The following take Car or Environment only and throw std::out_of_range otherwise.
  // Stores the empty record.
  static void RemoveRentItem(ShopItemData::ItemType itemType);
  // Stores the rent and remembers index as LastRentCar or LastRentScene.
  static void AddRentItem(ShopItemData::ItemType itemType, int index, engine::WallClock::TimePoint dateTime);
  // When the rent began; now minus 2 days when nothing is rented or the date is unreadable.
  static engine::WallClock::TimePoint GetLastOpenDate(ShopItemData::ItemType itemType);
  static int GetLastRentItem(ShopItemData::ItemType itemType);

  // 1 becomes 2, 2 becomes 1.
  static void IncreaseCarSceneThemeRewardItemNumber();
};
RINGROAD_JSON_RECORD(CarSceneRentRewardData::RentItemClass, ItemType, Index, DateTime);
