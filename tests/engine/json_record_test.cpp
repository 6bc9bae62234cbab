/*
 * Checks that structs listed with RINGROAD_JSON_RECORD survive the trip to JSON text and back, and
 * pins down what happens to text that does not fit them. ToText writes a record. ParseRecord gives
 * a record or nothing, failing as a whole on one bad member, while ParseRecordMembers drops the
 * bad members and lists them. Sample and its nested Inner serve most tests, so their default
 * values are part of the expectations.
 */
#include "engine/json/json_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {
using engine::json::MatchCase;
using engine::json::ParseRecord;

enum class Colour { Red = 0, Green = 1, Blue = 2 };

struct Inner {
  int x = 4;
};
RINGROAD_JSON_RECORD(Inner, x);

// The defaults other than inners are neither zero nor empty, so a test can tell a member left
// alone from one that was reset. Changing one breaks the expectations that rely on it.
struct Sample {
  Colour colour = Colour::Blue;
  int count = 7;
  std::string label = "start";
  bool flag = true;
  float scale = 1.5f;
  std::vector<int> numbers{1};
  Inner inner;
  std::vector<Inner> inners;
};
RINGROAD_JSON_RECORD(Sample, colour, count, label, flag, scale, numbers, inner, inners);

TEST(JsonRecord, WritesMembersInDeclarationOrderWithEnumsAsNumbers) {
  Sample sample;
  sample.colour = Colour::Green;
  sample.inners = {Inner{2}, Inner{3}};
  EXPECT_EQ(engine::json::ToText(sample),
            R"({"colour":1,"count":7,"label":"start","flag":true,"scale":1.5,"numbers":[1],"inner":{"x":4},)"
            R"("inners":[{"x":2},{"x":3}]})");
}

TEST(JsonRecord, ReadsBackWhatItWrote) {
  Sample sample;
  sample.colour = Colour::Red;
  sample.count = -12;
  sample.label = "h\xC3\xA9llo \"q\"";
  sample.flag = false;
  sample.numbers = {5, 3, 9};
  sample.inner.x = 11;
  sample.inners = {Inner{8}};
  auto read = ParseRecord<Sample>(engine::json::ToText(sample));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->colour, Colour::Red);
  EXPECT_EQ(read->count, -12);
  EXPECT_EQ(read->label, sample.label);
  EXPECT_FALSE(read->flag);
  EXPECT_EQ(read->numbers, sample.numbers);
  EXPECT_EQ(read->inner.x, 11);
  ASSERT_EQ(read->inners.size(), 1u);
  EXPECT_EQ(read->inners[0].x, 8);
}

TEST(JsonRecord, MissingMembersKeepConstructorValuesAndUnknownOnesAreIgnored) {
  // The unknown member holds nested values and a null, so skipping it means passing over a whole
  // subtree. The empty inner object is present but still leaves x at 4.
  auto read = ParseRecord<Sample>(R"({"count":3,"unknown":[1,2,{"a":null}],"inner":{}})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->count, 3);
  EXPECT_EQ(read->colour, Colour::Blue);
  EXPECT_EQ(read->label, "start");
  EXPECT_TRUE(read->flag);
  EXPECT_EQ(read->numbers, std::vector<int>{1});
  EXPECT_EQ(read->inner.x, 4);
}

TEST(JsonRecord, CaseInsensitiveMatchOnlyWhenAsked) {
  // These values differ from the defaults, so count shows 9 when folded and 7 when no name matches
  // exactly. The nested X shows that the match case carries into inner records.
  const char* text = R"({"COLOUR":0,"Count":9,"LABEL":"x","Inner":{"X":1}})";
  auto folded = ParseRecord<Sample>(text, MatchCase::IgnoreCase);
  ASSERT_TRUE(folded);
  EXPECT_EQ(folded->colour, Colour::Red);
  EXPECT_EQ(folded->count, 9);
  EXPECT_EQ(folded->label, "x");
  EXPECT_EQ(folded->inner.x, 1);

  auto exact = ParseRecord<Sample>(text, MatchCase::Exact);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->colour, Colour::Blue);
  EXPECT_EQ(exact->count, 7);
  EXPECT_EQ(exact->inner.x, 4);
}

TEST(JsonRecord, ExactNameWinsOverFoldedOne) {
  // The exact name sits between two folded ones: taking the first match would give 1 and taking
  // the last would give 3, so 2 proves that the exact spelling is preferred.
  auto read = ParseRecord<Sample>(R"({"COUNT":1,"count":2,"Count":3})", MatchCase::IgnoreCase);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->count, 2);
}

TEST(JsonRecord, MalformedTextGivesNoRecordAndAMessage) {
  // Some of these are not valid JSON, one because UTF-8 has no byte \xFF; others, such as null and
  // 42, are valid but not an object.
  for (const char* text : {"", "   ", "{", "not json", R"({"count":})", R"({"count":1,})", "[1,2", "{\"label\":\"\xFF\"}",
                           "null", "[]", "42", R"("text")", R"({"count":1} trailing)"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(ParseRecord<Sample>(text, MatchCase::Exact, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(JsonRecord, WrongMemberTypeFailsTheReadAndNamesTheMember) {
  struct Case {
    const char* text;
    const char* member;
  };
  // Numbers are refused rather than cut down: 3000000000 exceeds the 32-bit int maximum of
  // 2147483647, 1.5 would lose its fraction, and 1e39 is past the float limit of about 3.4e38. A
  // bad list element is reported under the list's member, whereas a bad value in a nested record
  // is reported under the inner name, x.
  const Case cases[] = {
      {R"({"count":"5"})", "count"},          {R"({"count":1.5})", "count"},
      {R"({"count":3000000000})", "count"},   {R"({"count":-3000000000})", "count"},
      {R"({"count":null})", "count"},         {R"({"flag":1})", "flag"},
      {R"({"label":5})", "label"},            {R"({"colour":"Green"})", "colour"},
      {R"({"scale":"1"})", "scale"},          {R"({"numbers":[1,"a"]})", "numbers"},
      {R"({"numbers":{}})", "numbers"},       {R"({"inner":3})", "inner"},
      {R"({"inner":{"x":true}})", "x"},       {R"({"inners":[{"x":1},{"x":"2"}]})", "inners"},
      {R"({"scale":1e39})", "scale"},         {R"({"scale":-1e300})", "scale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseRecord<Sample>(c.text, MatchCase::IgnoreCase, &error));
    // Searching with the quotes included keeps a short name such as x from matching a letter
    // elsewhere in the message.
    EXPECT_NE(error.find(std::string("\"") + c.member + "\""), std::string::npos) << error;
  }
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }
std::string Chain(const std::string& link, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += link;
  return text;
}

TEST(JsonRecord, NestingDeeperThanTheCapIsRefusedBeforeParsing) {
  // With a cap of 256, the first case is the record's object plus 255 arrays, exactly 256 levels,
  // and the second has one more.
  constexpr std::size_t cap = engine::json::kMaxJsonDepth;
  struct Case {
    const char* name;
    std::string text;
    bool reads;
  };
  const Case cases[] = {
      // The record's own object is the first level.
      {"at the cap", R"({"count":1,"deep":)" + Repeat('[', cap - 1) + Repeat(']', cap - 1) + "}", true},
      {"one past the cap", R"({"count":1,"deep":)" + Repeat('[', cap) + Repeat(']', cap) + "}", false},
      {"200,000 levels and another member",
       R"({"deep":)" + Repeat('[', 200000) + Repeat(']', 200000) + R"(,"count":1})", false},
      {"200,000 objects never closed", Chain(R"({"a":)", 200000), false},
      {"brackets inside text do not count", R"({"count":1,"label":")" + Repeat('[', 100000) + R"("})", true},
      {"nor after an escaped quote", R"({"count":1,"label":"\")" + Repeat('{', 100000) + R"("})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // The plain parse, the whole-record read and the member-wise read must agree on each text.
    // They share one error string, so the message check below sees what the last failing call
    // left.
    EXPECT_EQ(engine::json::ParseText(c.text, &error).has_value(), c.reads) << error;
    EXPECT_EQ(ParseRecord<Sample>(c.text, MatchCase::Exact, &error).has_value(), c.reads) << error;
    std::vector<std::string> skipped;
    EXPECT_EQ(engine::json::ParseRecordMembers<Sample>(c.text, MatchCase::Exact, skipped, &error).has_value(), c.reads);
    if (!c.reads) {
      // The objects that are never closed are a syntax error too, so getting this message for them
      // shows that depth is checked first.
      EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    }
  }
}

TEST(JsonRecord, MemberWiseReadSkipsOnlyTheMembersThatFail) {
  std::vector<std::string> skipped;
  auto read = engine::json::ParseRecordMembers<Sample>(
      R"({"COUNT":"5","label":"kept","flag":1,"numbers":[4,"a"],"inner":{"x":true},"scale":2,"colour":0})",
      MatchCase::IgnoreCase, skipped);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->count, 7) << "constructor value";
  EXPECT_TRUE(read->flag);
  // The 4 before the bad element is not kept: a list that fails midway leaves the member as it
  // was.
  EXPECT_EQ(read->numbers, std::vector<int>{1});
  EXPECT_EQ(read->inner.x, 4);
  EXPECT_EQ(read->label, "kept");
  EXPECT_FLOAT_EQ(read->scale, 2.0f);
  EXPECT_EQ(read->colour, Colour::Red);
  ASSERT_EQ(skipped.size(), 4u);
  const char* members[] = {"count", "flag", "numbers", "x"};  // in declaration order
  for (std::size_t i = 0; i < skipped.size(); ++i)
    EXPECT_NE(skipped[i].find(std::string("\"") + members[i] + "\""), std::string::npos) << skipped[i];

  skipped.clear();
  EXPECT_TRUE(engine::json::ParseRecordMembers<Sample>(R"({"count":2})", MatchCase::Exact, skipped));
  EXPECT_TRUE(skipped.empty());
  for (const char* text : {"", "{", "[]", "null", "3"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(engine::json::ParseRecordMembers<Sample>(text, MatchCase::Exact, skipped, &error));
    EXPECT_FALSE(error.empty());
  }
  // Text that fails as a whole is reported through error alone and adds nothing to skipped.
  EXPECT_TRUE(skipped.empty());
}

// Optional members tell a missing or null member from an empty one.
struct Holder {
  std::optional<std::string> text;
  std::optional<Inner> inner;
};
RINGROAD_JSON_RECORD(Holder, text, inner);

TEST(JsonRecord, OptionalMembersAreEmptyWhenMissingOrNull) {
  struct Case {
    const char* json;
    std::optional<std::string> text;
    std::optional<int> innerX;
  };
  // An empty string and an empty object count as present, so the third case gives a text of length
  // 0 and an inner with its default x of 4.
  const Case cases[] = {
      {R"({})", std::nullopt, std::nullopt},
      {R"({"text":null,"inner":null})", std::nullopt, std::nullopt},
      {R"({"TEXT":"","Inner":{}})", "", 4},
      {R"({"text":"a","inner":{"X":2}})", "a", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto read = ParseRecord<Holder>(c.json, MatchCase::IgnoreCase);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, c.text);
    EXPECT_EQ(read->inner ? std::optional<int>(read->inner->x) : std::nullopt, c.innerX);
  }
  std::string error;
  // A wrong type inside an optional member fails the read; it is not treated as an empty member.
  EXPECT_FALSE(ParseRecord<Holder>(R"({"inner":{"x":"1"}})", MatchCase::Exact, &error));
  EXPECT_NE(error.find("\"x\""), std::string::npos) << error;
  EXPECT_EQ(engine::json::ToText(Holder{"b", std::nullopt}), R"({"text":"b","inner":null})");
}

TEST(JsonRecord, IntListsAreJsonArraysOfIntegers) {
  EXPECT_EQ(engine::json::IntListToText({1, 3}), "[1,3]");
  EXPECT_EQ(engine::json::IntListToText({}), "[]");
  EXPECT_EQ(engine::json::ParseIntList("[1,3]"), (std::vector<int>{1, 3}));
  EXPECT_EQ(engine::json::ParseIntList(" [ -2 , 7 ] "), (std::vector<int>{-2, 7}));
  EXPECT_EQ(engine::json::ParseIntList("[]"), std::vector<int>{});
  // 4294967296 is 2 to the power 32, which would become 0 if cut to 32 bits, so it must be refused
  // rather than narrowed.
  for (const char* text : {"", "[1,", "{}", "1", "[1.5]", "[1,null]", R"(["1"])", "[[1]]", "[4294967296]"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(engine::json::ParseIntList(text, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(JsonRecord, WritingTextThatIsNotUtf8DoesNotThrow) {
  Sample sample;
  sample.label = "bad \xFF byte";
  std::string text;
  ASSERT_NO_THROW(text = engine::json::ToText(sample));
  // Reading the text back shows that the bad byte was not written as it stood, since the reader
  // refuses \xFF.
  EXPECT_TRUE(ParseRecord<Sample>(text));
}

}  // namespace
