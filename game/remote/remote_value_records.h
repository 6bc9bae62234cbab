#pragma once
// The records of the remote value "quelvo": {"quelvo": {"imageUrl": {"value": "..."},
// "clickUrl": {"value": "..."}}}. A member that is missing or null stays empty; the JSON
// mapper creates them, nothing but RemoteConfigInit reads them.
#include <optional>
#include <string>

#include "engine/json/json_record.h"

namespace remote_value {

struct ImageUrl {
  std::optional<std::string> value;  // the banner picture's address
};
RINGROAD_JSON_RECORD(ImageUrl, value);

struct ClickUrl {
  std::optional<std::string> value;  // the address a tap on the banner opens
};
RINGROAD_JSON_RECORD(ClickUrl, value);

struct Quelvo {
  std::optional<ImageUrl> imageUrl;
  std::optional<ClickUrl> clickUrl;
};
RINGROAD_JSON_RECORD(Quelvo, imageUrl, clickUrl);

struct Root {
  std::optional<Quelvo> quelvo;
};
RINGROAD_JSON_RECORD(Root, quelvo);

}  // namespace remote_value
