#pragma once
// Dates kept in the preference store: ISO 8601 in UTC to the second, "YYYY-MM-DDTHH:MM:SSZ",
// independent of the device's locale and time zone.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/wall_clock.h"

// The text of a moment, truncated to whole seconds.
std::string FormatStoredDate(engine::WallClock::TimePoint moment);
// The moment of a text in exactly that format; nullopt for anything else (another format,
// an impossible date such as 2023-02-30, trailing text).
std::optional<engine::WallClock::TimePoint> ParseStoredDate(std::string_view text);
