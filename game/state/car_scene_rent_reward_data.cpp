/*
 * Keeps one rent record for cars and one for environments as JSON text in preferences, beside
 * plain integers for the last selected and last rented themes. Reads and writes of a record go
 * through ReadRent and WriteRent, which take the key from RentKey, so a category without a rent
 * throws before the store is touched. A record that cannot be used reads as the empty one, whose
 * Index is kNoRent. Nothing is cached, so each query sees the latest stored value, and expiry is
 * worked out from the stored date when asked.
 */
#include "game/state/car_scene_rent_reward_data.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/state/common_game_data.h"
#include "game/state/pref_manager.h"
#include "game/base/saturating.h"
#include "game/state/stored_date.h"

namespace {
using Rent = CarSceneRentRewardData::RentItemClass;
using ItemType = ShopItemData::ItemType;

std::string Key(std::string_view property) { return CommonGameData::GetKeyName("CarSceneRentRewardData", property); }

// Road, Trail and Charecter leave the switch by break and numbers outside the enum match no case,
// so both end at the throw.
std::string RentKey(ItemType itemType) {
  switch (itemType) {
    case ItemType::Car: return Key("RentCarItemInGame");
    case ItemType::Environment: return Key("RentSceneItemInGame");
    case ItemType::Road:
    case ItemType::Trail:
    case ItemType::Charecter: break;
  }
  throw std::out_of_range("CarSceneRentRewardData keeps no rent of category " +
                          std::to_string(static_cast<int>(itemType)));
}

Rent EmptyRent(ItemType itemType) { return Rent{itemType, CarSceneRentRewardData::kNoRent, ""}; }

void Warn(const std::string& text) { engine::Log::Warning("[CarSceneRentRewardData] " + text); }

Rent ReadRent(ItemType itemType) {
  const std::string key = RentKey(itemType);
  if (!PrefManager::HasKey(key)) return EmptyRent(itemType);
  const std::string text = PrefManager::GetString(key, "");
  std::string error;
  auto rent = engine::json::ParseRecord<Rent>(text, engine::json::MatchCase::Exact, &error);
  // The check only asks that the number is some category. A record under the car key that names
  // another known category is still accepted and returned as it is.
  if (rent && !IsKnownItemType(static_cast<int>(rent->ItemType))) {
    error = "member \"ItemType\": " + std::to_string(static_cast<int>(rent->ItemType)) + " is not a category";
    rent.reset();
  }
  if (!rent) {
    Warn("Stored \"" + key + "\" is not a readable rent record; read as no rent: " + error);
    // The stored text is not replaced, so every later read logs the warning again until a rent is
    // written or removed.
    return EmptyRent(itemType);
  }
  return *rent;
}

void WriteRent(ItemType itemType, const Rent& rent) { PrefManager::SetString(RentKey(itemType), engine::json::ToText(rent)); }

// The start of a rent, or nullopt (logged) when its date does not parse.
std::optional<engine::WallClock::TimePoint> RentStart(ItemType itemType, const Rent& rent) {
  auto start = ParseStoredDate(rent.DateTime);
  if (!start)
    Warn("Rent date \"" + rent.DateTime + "\" in \"" + RentKey(itemType) +
         "\" is not a date of the form YYYY-MM-DDTHH:MM:SSZ; read as no rent");
  return start;
}
}  // namespace

Rent CarSceneRentRewardData::RentCarItemInGame() { return ReadRent(ItemType::Car); }
void CarSceneRentRewardData::SetRentCarItemInGame(const Rent& item) { WriteRent(ItemType::Car, item); }
Rent CarSceneRentRewardData::RentSceneItemInGame() { return ReadRent(ItemType::Environment); }
void CarSceneRentRewardData::SetRentSceneItemInGame(const Rent& item) { WriteRent(ItemType::Environment, item); }

int CarSceneRentRewardData::LastSelectedCar() { return PrefManager::GetInt(Key("LastSelectedCar"), 1); }
void CarSceneRentRewardData::SetLastSelectedCar(int value) { PrefManager::SetInt(Key("LastSelectedCar"), value); }
int CarSceneRentRewardData::LastSelectedScene() { return PrefManager::GetInt(Key("LastSelectedScene"), 1); }
void CarSceneRentRewardData::SetLastSelectedScene(int value) { PrefManager::SetInt(Key("LastSelectedScene"), value); }
int CarSceneRentRewardData::LastRentCar() { return PrefManager::GetInt(Key("LastRentCar"), 1); }
void CarSceneRentRewardData::SetLastRentCar(int value) { PrefManager::SetInt(Key("LastRentCar"), value); }
int CarSceneRentRewardData::LastRentScene() { return PrefManager::GetInt(Key("LastRentScene"), 1); }
void CarSceneRentRewardData::SetLastRentScene(int value) { PrefManager::SetInt(Key("LastRentScene"), value); }
int CarSceneRentRewardData::CarSceneThemeRewardItemTypeNumber() {
  return PrefManager::GetInt(Key("CarSceneThemeRewardItemTypeNumber"), 1);
}
void CarSceneRentRewardData::SetCarSceneThemeRewardItemTypeNumber(int value) {
  PrefManager::SetInt(Key("CarSceneThemeRewardItemTypeNumber"), value);
}

bool CarSceneRentRewardData::ItemIsActivatedFor24Hour(ItemType itemType, int index) {
  switch (itemType) {
    // These are answered before ReadRent, which would throw for them.
    case ItemType::Road:
    case ItemType::Trail:
    case ItemType::Charecter: return false;
    case ItemType::Car:
    case ItemType::Environment: break;
    default: throw std::out_of_range("ShopItemData.ItemType has no value " + std::to_string(static_cast<int>(itemType)));
  }
  const Rent rent = ReadRent(itemType);
  // The second test matters when index is itself 999: the empty record would match it, and its
  // empty date would then be logged as unreadable.
  if (rent.Index != index || rent.Index == kNoRent) return false;
  const auto start = RentStart(itemType, rent);
  if (!start) return false;
  // Whole seconds on both sides: stored dates have no fraction, and the difference of two
  // time points centuries apart would not fit the clock's nanoseconds.
  using std::chrono::seconds;
  // A rent begun at 10:00:00 is active at 09:59:59 the next day (86399 s) and no longer at
  // 10:00:00, when exactly 24 hours have passed.
  const auto elapsed = std::chrono::floor<seconds>(engine::WallClock::Now()) - std::chrono::floor<seconds>(*start);
  return elapsed < std::chrono::hours(24);
}

// The key stays in the store and holds the empty record. LastRentCar and LastRentScene keep their
// numbers.
void CarSceneRentRewardData::RemoveRentItem(ItemType itemType) { WriteRent(itemType, EmptyRent(itemType)); }

void CarSceneRentRewardData::AddRentItem(ItemType itemType, int index, engine::WallClock::TimePoint dateTime) {
  // Must come first: it throws for Road, Trail and Charecter, so the else branch below can only
  // mean Car.
  WriteRent(itemType, Rent{itemType, index, FormatStoredDate(dateTime)});
  if (itemType == ItemType::Environment)
    SetLastRentScene(index);
  else
    SetLastRentCar(index);
}

engine::WallClock::TimePoint CarSceneRentRewardData::GetLastOpenDate(ItemType itemType) {
  const Rent rent = ReadRent(itemType);
  // 48 hours is longer than the 24-hour rent, so the fallback looks like a rent that has already
  // run out.
  const auto twoDaysAgo = engine::WallClock::Now() - std::chrono::hours(48);
  // Returning here keeps the empty date of an empty record away from RentStart, which would log
  // it.
  if (rent.Index == kNoRent) return twoDaysAgo;
  return RentStart(itemType, rent).value_or(twoDaysAgo);
}

int CarSceneRentRewardData::GetLastRentItem(ItemType itemType) {
  // Called only for its exception, since the last-rent numbers are read without RentKey and would
  // otherwise answer for any category as if it were Car.
  if (itemType != ItemType::Car && itemType != ItemType::Environment) RentKey(itemType);  // throws
  return itemType == ItemType::Environment ? LastRentScene() : LastRentCar();
}

void CarSceneRentRewardData::IncreaseCarSceneThemeRewardItemNumber() {
  const int next = SaturatingAdd(CarSceneThemeRewardItemTypeNumber(), 1);
  // A stored 1 gives 2, while 2 gives 3 and so returns to 1. Any larger stored number also comes
  // back to 1.
  SetCarSceneThemeRewardItemTypeNumber(next > 2 ? 1 : next);
}
