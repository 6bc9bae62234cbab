/*
 * Pins down the single text format in which dates are stored: what is written, that it reads back
 * to the same moment, and that other spellings are refused.
 */
#include "game/state/stored_date.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {
using namespace std::chrono;

TEST(StoredDate, FormatsIsoUtcToTheSecond) {
  // The fraction is cut, not rounded: 30.999 s is written as 30.
  const auto moment = sys_days{year{2024} / March / 5} + hours{10} + minutes{20} + seconds{30} + milliseconds{999};
  EXPECT_EQ(FormatStoredDate(moment), "2024-03-05T10:20:30Z");
  EXPECT_EQ(FormatStoredDate(sys_days{year{1999} / December / 31} + hours{23} + minutes{59} + seconds{59}),
            "1999-12-31T23:59:59Z");
}

TEST(StoredDate, ReadsBackWhatItWrote) {
  // A leap day in whole seconds; with a fraction the moment would not come back equal, since the
  // text does not hold it.
  const auto moment = sys_days{year{2024} / February / 29} + hours{23} + minutes{59} + seconds{59};
  EXPECT_EQ(ParseStoredDate(FormatStoredDate(moment)), moment);
  EXPECT_EQ(ParseStoredDate("1970-01-01T00:00:00Z"), system_clock::time_point{});
}

TEST(StoredDate, AcceptsNothingButTheOneFormat) {
  // Covers missing or changed separators, stray spaces, signs, fractions, offsets, local styles
  // and impossible dates such as 29 February 2023. The last two are well formed but refused as
  // well.
  for (const char* text : {"", "2024-03-05T10:20:30", "2024-03-05 10:20:30Z", "2024-03-05T10:20:30z",
                           " 2024-03-05T10:20:30Z", "2024-03-05T10:20:30Z ", "2024-03-05T10:20:30.5Z",
                           "2024-3-5T10:20:30Z", "+024-03-05T10:20:30Z", "2024-03-05T10:20:30+00:00",
                           "3/5/2024 10:20:30 AM", "05/03/2024 10:20:30", "2023-02-29T00:00:00Z",
                           "2024-13-01T00:00:00Z", "2024-00-01T00:00:00Z", "2024-04-31T00:00:00Z",
                           "2024-03-05T24:00:00Z", "2024-03-05T10:60:00Z", "2024-03-05T10:20:60Z",
                           "9999-12-31T23:59:59Z", "0001-01-01T00:00:00Z"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseStoredDate(text));
  }
}

}  // namespace
