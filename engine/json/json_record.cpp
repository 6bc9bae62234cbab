/*
 * Checks and parses JSON text, finds object members by name, and supplies the range checks and
 * error messages that the FromJson templates rely on. ParseText scans the bracket depth before it
 * hands text to the parser; FromJson then walks the resulting value. The functions share no state:
 * the place of a failure travels as a path string that grows by one part per level.
 */
#include "engine/json/json_record.h"

namespace engine::json {

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

const Json* FindMember(const Json& object, std::string_view name, MatchCase match) {
  if (!object.is_object()) return nullptr;
  const Json* folded = nullptr;
  for (auto it = object.begin(); it != object.end(); ++it) {
    // An exact match returns at once, while the first case-insensitive one waits in folded.
    // Looking up index in {"INDEX":1,"index":2} therefore gives 2. The pointer leads into object,
    // so it must not outlive it.
    if (it.key() == name) return &it.value();
    if (match == MatchCase::IgnoreCase && !folded && EqualsIgnoreCase(it.key(), name)) folded = &it.value();
  }
  return folded;
}

namespace {
// The offset of the first bracket that opens level kMaxJsonDepth + 1, counting brackets
// outside strings; nullopt when the text stays within the cap. Malformed text is left to
// the parser.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Without this skip the escaped quote in "a\"[" would end the string early, and the bracket
      // after it would be counted.
      if (c == '\\')
        ++i;  // the escaped character
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Closing brackets count only while depth is above 0; a negative count would let deeper
      // nesting through later.
      --depth;
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<Json> ParseText(std::string_view text, std::string* error) {
  if (const auto at = TooDeepAt(text)) {
    if (error)
      *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " + std::to_string(*at) + ")";
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string ToText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

namespace detail {

bool ReadInteger(const Json& json, std::int64_t min, std::int64_t max, std::int64_t& out) {
  // Unsigned values go first because is_number_integer is true for them as well:
  // 9223372036854775808 read as std::int64_t would turn negative. They are not tested against min,
  // so min must be zero or less.
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(max)) return false;
    out = static_cast<std::int64_t>(value);
    return true;
  }
  if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    if (value < min || value > max) return false;
    out = value;
    return true;
  }
  // Fractions end here, and so does 1.0, which the parser stores as a floating-point number. out
  // is left untouched.
  return false;
}

std::string Describe(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "text";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + ToText(json);
    case Json::value_t::binary:
    case Json::value_t::discarded: break;
  }
  return "an unreadable value";
}

bool Fail(std::string* error, std::string_view path, std::string_view expected, const Json& found) {
  if (error) {
    std::string where = path.empty() ? std::string("top level") : std::string(path);
    *error = where + ": expected " + std::string(expected) + ", found " + Describe(found);
  }
  return false;
}

std::string MemberPath(std::string_view path, std::string_view name) {
  std::string member = "member \"" + std::string(name) + "\"";
  return path.empty() ? member : std::string(path) + " " + member;
}

// The index counts from 0: path member "list" with index 2 gives member "list" item 2.
std::string ItemPath(std::string_view path, std::size_t index) {
  std::string item = "item " + std::to_string(index);
  return path.empty() ? item : std::string(path) + " " + item;
}

}  // namespace detail

std::optional<std::vector<int>> ParseIntList(std::string_view text, std::string* error) {
  return ParseRecord<std::vector<int>>(text, MatchCase::Exact, error);
}

std::string IntListToText(const std::vector<int>& list) { return ToText(list); }

}  // namespace engine::json
