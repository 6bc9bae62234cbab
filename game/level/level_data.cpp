/*
 * Converts a level record between JSON text and LevelData. Reading parses the text, insists on an
 * object and then fills one member after another through ReadMember; writing goes through
 * WriteMember. Both directions spell out the member names, so a new member has to be added to
 * ParseLevelData and to LevelDataToJson or it is lost on a round trip.
 */
#include "game/level/level_data.h"

namespace {
using engine::json::Json;
using engine::json::MatchCase;

// Reads the member into out when it is present and not null; false when it has the wrong type.
template <class T>
bool ReadMember(const Json& object, const char* name, T& out, std::string* error) {
  const Json* member = engine::json::FindMember(object, name, MatchCase::IgnoreCase);
  if (!member || member->is_null()) return true;
  return engine::json::FromJson(*member, out, MatchCase::IgnoreCase, error, name);
}

// Chosen over the general template for optional members. It keeps an omitted member apart from an
// empty one: a record without CarId leaves it absent, while an empty list makes it present with no
// entries.
template <class T>
bool ReadMember(const Json& object, const char* name, std::optional<T>& out, std::string* error) {
  const Json* member = engine::json::FindMember(object, name, MatchCase::IgnoreCase);
  if (!member || member->is_null()) return true;
  // Read into a temporary, so out stays untouched when the value has the wrong type.
  T value{};
  if (!engine::json::FromJson(*member, value, MatchCase::IgnoreCase, error, name)) return false;
  out = std::move(value);
  return true;
}

// Plain members are written even when they are empty or 0.
template <class T>
void WriteMember(Json& object, const char* name, const T& value) {
  object[name] = engine::json::ToJson(value);
}

template <class T>
void WriteMember(Json& object, const char* name, const std::optional<T>& value) {
  if (value) object[name] = engine::json::ToJson(*value);
}
}  // namespace

std::optional<LevelData> ParseLevelData(std::string_view text, std::string* error) {
  std::optional<Json> json = engine::json::ParseText(text, error);
  if (!json) return std::nullopt;
  // Valid JSON may also be a list or a bare number, which has no members to look up.
  if (!json->is_object()) {
    if (error) *error = "expected an object, found " + engine::json::detail::Describe(*json);
    return std::nullopt;
  }
  LevelData data;
  // The chain stops at the first member that fails, so error describes that one and later members
  // are not read.
  const bool ok = ReadMember(*json, "Name", data.Name, error) &&                              //
                  ReadMember(*json, "PlaneScale", data.PlaneScale, error) &&                  //
                  ReadMember(*json, "CarData", data.CarData, error) &&                        //
                  ReadMember(*json, "CarId", data.CarId, error) &&                            //
                  ReadMember(*json, "WallData", data.WallData, error) &&                      //
                  ReadMember(*json, "MovingObstaclePath", data.MovingObstaclePath, error) &&  //
                  ReadMember(*json, "MovingObstaclePaths", data.MovingObstaclePaths, error) &&
                  ReadMember(*json, "MovingObstaclePathsCount", data.MovingObstaclePathsCount, error) &&
                  ReadMember(*json, "ChallengeTimeMultiplier", data.ChallengeTimeMultiplier, error);
  // Drops the partly filled record; callers get a whole one or none.
  if (!ok) return std::nullopt;
  return data;
}

engine::json::Json LevelDataToJson(const LevelData& data) {
  Json object = Json::object();
  WriteMember(object, "Name", data.Name);
  WriteMember(object, "PlaneScale", data.PlaneScale);
  WriteMember(object, "CarData", data.CarData);
  WriteMember(object, "CarId", data.CarId);
  WriteMember(object, "WallData", data.WallData);
  WriteMember(object, "MovingObstaclePath", data.MovingObstaclePath);
  WriteMember(object, "MovingObstaclePaths", data.MovingObstaclePaths);
  WriteMember(object, "MovingObstaclePathsCount", data.MovingObstaclePathsCount);
  WriteMember(object, "ChallengeTimeMultiplier", data.ChallengeTimeMultiplier);
  return object;
}

std::string LevelDataToText(const LevelData& data) { return engine::json::ToText(LevelDataToJson(data)); }

// Returns string literals, which the caller must not free. With no default case, a value outside
// the enumeration leaves the switch and also gives "None".
const char* SwipeName(SwipeDirection swipe) {
  switch (swipe) {
    case SwipeDirection::Left: return "Left";
    case SwipeDirection::Right: return "Right";
    case SwipeDirection::Up: return "Up";
    case SwipeDirection::Down: return "Down";
    case SwipeDirection::None: break;
  }
  return "None";
}
