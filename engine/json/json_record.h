#pragma once
// Mapping plain records to and from JSON text.
//
// A record lists its members once, after its definition, at namespace scope:
//
//   struct Rent { Kind kind = Kind::A; int index = 999; std::string date; };
//   RINGROAD_JSON_RECORD(Rent, kind, index, date);
//
// Written JSON has the members in that order; enumerations are written as their numbers;
// std::vector members are arrays; members that are listed records nest as objects;
// std::optional members are null when empty.
// Reading:
//   - the text must parse, nest at most kMaxJsonDepth levels and have the record's shape, or
//     the result is empty with a message; nothing is thrown to the caller;
//   - a member that is missing keeps the value the record's constructor gave it;
//   - null empties a std::optional member (and fails any other);
//   - members the record does not list are ignored;
//   - a member of the wrong type (text for a number, a fraction or out-of-range number for an
//     int, a number beyond a float's range for a float, a number for a bool) fails the whole
//     read (ParseRecordMembers skips just that member);
//   - with MatchCase::IgnoreCase member names match without regard to ASCII case (an exact
//     match wins when both are present).
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::ordered_json;

enum class MatchCase { Exact, IgnoreCase };

// One listed member: its JSON name and where it lives in the record.
template <class Record, class Member>
struct Field {
  const char* name;
  Member Record::*member;
};

template <class Record, class Member>
constexpr Field<Record, Member> MakeField(const char* name, Member Record::*member) {
  return {name, member};
}

// Found by argument-dependent lookup; RINGROAD_JSON_RECORD declares one per record.
void JsonFields() = delete;

template <class T>
concept MappedRecord = requires(const T* record) { JsonFields(record); };

// The number type of an integer or enumeration.
template <class T, bool = std::is_enum_v<T>>
struct NumberOf {
  using type = T;
};
template <class T>
struct NumberOf<T, true> {
  using type = std::underlying_type_t<T>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// --- Lookup

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// The member of an object by name, or nullptr; an exact match wins over a case-insensitive one.
const Json* FindMember(const Json& object, std::string_view name, MatchCase match);
// Arrays and objects nested deeper than this are refused before parsing: the parser and
// the value's copies recurse once per level. Our records nest a handful of levels.
inline constexpr int kMaxJsonDepth = 256;
// Parses text; on failure (not JSON, or nested deeper than kMaxJsonDepth) returns nullopt
// and, when error is given, a message.
std::optional<Json> ParseText(std::string_view text, std::string* error = nullptr);
// Compact text; invalid UTF-8 in strings is replaced rather than thrown.
std::string ToText(const Json& json);

// --- Writing

template <class T>
Json ToJson(const T& value) {
  if constexpr (MappedRecord<T>) {
    Json object = Json::object();
    std::apply([&](const auto&... field) { ((object[field.name] = ToJson(value.*(field.member))), ...); },
               JsonFields(static_cast<const T*>(nullptr)));
    return object;
  } else if constexpr (IsOptional<T>::value) {
    return value ? ToJson(*value) : Json(nullptr);
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(ToJson(item));
    return array;
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else {
    static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>, "type has no JSON mapping");
    return Json(value);
  }
}

template <class T>
std::string ToText(const T& value) {
  return ToText(ToJson(value));
}

// --- Reading

namespace detail {

bool ReadInteger(const Json& json, std::int64_t min, std::int64_t max, std::int64_t& out);
std::string Describe(const Json& json);
bool Fail(std::string* error, std::string_view path, std::string_view expected, const Json& found);
std::string MemberPath(std::string_view path, std::string_view name);
std::string ItemPath(std::string_view path, std::size_t index);

}  // namespace detail

// Reads json into out. On failure returns false and, when error is given, a message naming
// the member ("member \"Index\": expected an integer, found text"). out may be partly
// written on failure.
template <class T>
bool FromJson(const Json& json, T& out, MatchCase match, std::string* error = nullptr,
              std::string_view path = {}) {
  if constexpr (MappedRecord<T>) {
    if (!json.is_object()) return detail::Fail(error, path, "an object", json);
    bool ok = true;
    std::apply(
        [&](const auto&... field) {
          // Stops at the first member that fails.
          ((ok = ok && [&] {
              const Json* member = FindMember(json, field.name, match);
              if (!member) return true;
              return FromJson(*member, out.*(field.member), match, error, detail::MemberPath(path, field.name));
            }()),
           ...);
        },
        JsonFields(static_cast<const T*>(nullptr)));
    return ok;
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type value{};
    if (!FromJson(json, value, match, error, path)) return false;
    out = std::move(value);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return detail::Fail(error, path, "an array", json);
    T items;
    items.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type item{};
      if (!FromJson(json[i], item, match, error, detail::ItemPath(path, i))) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return detail::Fail(error, path, "true or false", json);
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    using Number = typename NumberOf<T>::type;
    static_assert(sizeof(Number) <= sizeof(std::int64_t) && !std::is_same_v<Number, std::uint64_t>);
    std::int64_t value = 0;
    if (!detail::ReadInteger(json, std::numeric_limits<Number>::min(), std::numeric_limits<Number>::max(), value))
      return detail::Fail(error, path, std::is_enum_v<T> ? "an enumeration number" : "an integer in range", json);
    out = static_cast<T>(static_cast<Number>(value));
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    // Also refused: a number beyond T's range (1e39 for a float) or not finite (1e400).
    const double value = json.is_number() ? json.get<double>() : 0.0;
    if (!json.is_number() || !std::isfinite(value) || std::abs(value) > std::numeric_limits<T>::max())
      return detail::Fail(error, path, "a finite number in range", json);
    out = static_cast<T>(value);
    return true;
  } else {
    static_assert(std::is_same_v<T, std::string>, "type has no JSON mapping");
    if (!json.is_string()) return detail::Fail(error, path, "text", json);
    out = json.get<std::string>();
    return true;
  }
}

// Parses text into a default-constructed T (a record, a list, or a plain value).
template <class T>
std::optional<T> ParseRecord(std::string_view text, MatchCase match = MatchCase::Exact, std::string* error = nullptr) {
  std::optional<Json> json = ParseText(text, error);
  if (!json) return std::nullopt;
  T value{};
  if (!FromJson(*json, value, match, error)) return std::nullopt;
  return value;
}

// Reads a record member by member: a member that fails keeps the constructor's value and its
// message is appended to skipped; the others are read. Empty (with error) only when the text
// does not parse or is not an object.
template <MappedRecord T>
std::optional<T> ParseRecordMembers(std::string_view text, MatchCase match, std::vector<std::string>& skipped,
                                    std::string* error = nullptr) {
  std::optional<Json> json = ParseText(text, error);
  if (!json) return std::nullopt;
  if (!json->is_object()) {
    detail::Fail(error, {}, "an object", *json);
    return std::nullopt;
  }
  T value{};
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const Json* member = FindMember(*json, field.name, match);
              if (!member) return;
              // Read into a copy so that a failed member is left as it was.
              auto read = value.*(field.member);
              std::string message;
              if (FromJson(*member, read, match, &message, detail::MemberPath({}, field.name)))
                value.*(field.member) = std::move(read);
              else
                skipped.push_back(std::move(message));
            }(),
            ...);
      },
      JsonFields(static_cast<const T*>(nullptr)));
  return value;
}

// --- Lists of integers ([1,3])

std::optional<std::vector<int>> ParseIntList(std::string_view text, std::string* error = nullptr);
std::string IntListToText(const std::vector<int>& list);

}  // namespace engine::json

// --- Listing a record's members (up to 16)

#define RINGROAD_JSON_FIELD_(T, m) ::engine::json::MakeField(#m, &T::m)
#define RINGROAD_JSON_F1_(T, a) RINGROAD_JSON_FIELD_(T, a)
#define RINGROAD_JSON_F2_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F1_(T, __VA_ARGS__)
#define RINGROAD_JSON_F3_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F2_(T, __VA_ARGS__)
#define RINGROAD_JSON_F4_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F3_(T, __VA_ARGS__)
#define RINGROAD_JSON_F5_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F4_(T, __VA_ARGS__)
#define RINGROAD_JSON_F6_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F5_(T, __VA_ARGS__)
#define RINGROAD_JSON_F7_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F6_(T, __VA_ARGS__)
#define RINGROAD_JSON_F8_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F7_(T, __VA_ARGS__)
#define RINGROAD_JSON_F9_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F8_(T, __VA_ARGS__)
#define RINGROAD_JSON_F10_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F9_(T, __VA_ARGS__)
#define RINGROAD_JSON_F11_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F10_(T, __VA_ARGS__)
#define RINGROAD_JSON_F12_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F11_(T, __VA_ARGS__)
#define RINGROAD_JSON_F13_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F12_(T, __VA_ARGS__)
#define RINGROAD_JSON_F14_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F13_(T, __VA_ARGS__)
#define RINGROAD_JSON_F15_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F14_(T, __VA_ARGS__)
#define RINGROAD_JSON_F16_(T, a, ...) RINGROAD_JSON_FIELD_(T, a), RINGROAD_JSON_F15_(T, __VA_ARGS__)
#define RINGROAD_JSON_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, NAME, ...) NAME
#define RINGROAD_JSON_FIELDS_(T, ...)                                                                              \
  RINGROAD_JSON_PICK_(__VA_ARGS__, RINGROAD_JSON_F16_, RINGROAD_JSON_F15_, RINGROAD_JSON_F14_, RINGROAD_JSON_F13_, \
                      RINGROAD_JSON_F12_, RINGROAD_JSON_F11_, RINGROAD_JSON_F10_, RINGROAD_JSON_F9_,               \
                      RINGROAD_JSON_F8_, RINGROAD_JSON_F7_, RINGROAD_JSON_F6_, RINGROAD_JSON_F5_,                  \
                      RINGROAD_JSON_F4_, RINGROAD_JSON_F3_, RINGROAD_JSON_F2_, RINGROAD_JSON_F1_)                  \
  (T, __VA_ARGS__)

// Lists the members of Type in declaration order. Use at namespace scope, after the type,
// in the namespace of the type (or of its enclosing class), followed by a semicolon.
#define RINGROAD_JSON_RECORD(Type, ...)                                             \
  [[maybe_unused]] inline auto JsonFields(const Type*) {                            \
    return std::make_tuple(RINGROAD_JSON_FIELDS_(Type, __VA_ARGS__));               \
  }                                                                                 \
  static_assert(true, "")
