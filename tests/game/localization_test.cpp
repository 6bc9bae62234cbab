// The translation table: every key in every language, placeholders, fallback to the key,
// the language read at every lookup, and Hebrew display order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/pref_store.h"
#include "game/text/display_order.h"
#include "game/text/localization_manager.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Each row holds a lookup key and its exact English text. The tests walk the rows for the order of
// the keys, for the English lookups, and as the yardstick that French and Hebrew are compared
// with. Both fields are plain C strings, so a test that compares two of them wraps one in a
// string_view or string first; a bare == would compare addresses.
struct EnglishRow {
  const char* key;
  const char* english;
};

// All 47 keys in table order with their English text.
constexpr std::array<EnglishRow, 47> kEnglish{{
    {"LEVEL", "LEVEL"},
    {"PLAY", "PLAY"},
    {"LOADING_AD", "Loading Ad..."},
    {"LOADING", "Loading..."},
    {"BOSS_CHALLENGE", "BOSS CHALLENGE"},
    {"NEXT", "Next"},
    {"REWARD", "REWARD"},
    {"SKIP", "SKIP"},
    {"GAME_OVER_HIT_PERSON", "You just hit a person"},
    {"GAME_OVER_OUT_OF_MOVES", "Oops! out of moves"},
    {"GAME_OVER_OUT_OF_TIME", "Oops! out of time"},
    {"MOVES", "Moves"},
    {"Classic", "Classic"},
    {"Service", "Service"},
    {"Vintage", "Vintage"},
    {"Sci-fi", "Sci-fi"},
    {"ZEK", "Zek"},
    {"GREYVEIL", "Greyveil"},
    {"SPELLSHADE", "Spellshade"},
    {"REDCAP", "Redcap"},
    {"Farm", "Farm"},
    {"Snow", "Snow"},
    {"Desert", "Desert"},
    {"City", "City"},
    {"Road1", "Road 1"},
    {"Road2", "Road 2"},
    {"Road3", "Road 3"},
    {"Road4", "Road 4"},
    {"EXIT_HEADER", "Exit"},
    {"EXIT_DESCRIPTION", "You sure want to exit the game?"},
    {"YES", "Yes"},
    {"NO", "No"},
    {"RATE_HEADER", "Rate Us"},
    {"RATE_DESCRIPTION", "Rate us 5 stars and support us"},
    {"RATE", "Rate"},
    {"CLOSE", "Close"},
    {"PURCHASE_HEADER", "Purchase Coin"},
    {"COIN_REWARD", "{0} coins"},
    {"VICTORY_MESSAGE", "Bravo! You made it to the synagogue!"},
    {"CORRECT_SYMBOL_MESSAGE", "Yes! That's the symbol you saw. Bravo!"},
    {"WRONG_SYMBOL_MESSAGE", "Oops! Try again!"},
    {"DIALOGUE_LINE_1", "Oh no, my car is stuck and I need to get to the synagogue."},
    {"DIALOGUE_LINE_2", "Can you help me?"},
    {"DIALOGUE_LINE_3", "Of course! I'll help you get there safely."},
    {"WHICH_SYNAPGOGUE_QUESTION", "Which synagogue did you see"},
    {"TAP_TO_SKIP", "Tap to skip"},
    {"CLICKHERE", "Click here"},
}};

// Hebrew kept in reading order for right-to-left labels; the rest is display order.
const std::set<std::string> kReadingOrderKeys{"VICTORY_MESSAGE", "CORRECT_SYMBOL_MESSAGE", "WRONG_SYMBOL_MESSAGE"};

// Theme names whose French is the English word or name.
const std::set<std::string> kSameInFrench{"Service", "ZEK", "GREYVEIL", "SPELLSHADE", "REDCAP"};

// These are the numbers stored under the "SelectedLanguage" preference. The tests use 3, 7 and -1
// as values that stand for no language.
constexpr int kEnglishValue = 0;
constexpr int kFrenchValue = 1;
constexpr int kHebrewValue = 2;

class Localization : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new store for every test means no language is chosen at its start, which
    // NoStoredLanguageMeansEnglish relies on.
    engine::Prefs::Install(std::make_shared<engine::MemoryPrefStore>());
    engine::Log::SetEcho(false);
    // Emptied here so that entries found later come from this test's own lookups.
    engine::Log::Clear();
  }
  void TearDown() override { engine::Prefs::Install(nullptr); }

  static void SelectLanguage(int value) { engine::Prefs::Current().SetInt("SelectedLanguage", value); }
  // The choice outlasts the call: a later Translate in the same test still reads this language.
  static std::string In(int language, std::string_view key) {
    SelectLanguage(language);
    return LocalizationManager::Translate(key);
  }
};

// --- Helpers on UTF-8 Hebrew
std::vector<char32_t> Decode(std::string_view text) {
  // The text must be well-formed UTF-8, since continuation bytes are taken without a check. The
  // letter alef, bytes D7 90, has a lead below 0xE0 and so length 2; the lead keeps its low five
  // bits, 0x17, and 0x17 << 6 | 0x10 gives 0x05D0.
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    // Where char is signed, a byte above 0x7F would be negative and pass as a one-byte character
    // without this cast.
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask drops the length marker of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}
// The range runs from alef to tav and includes the five final forms; vowel points lie below it and
// do not count as letters.
bool IsHebrewLetter(char32_t point) { return point >= 0x05D0 && point <= 0x05EA; }
bool IsFinalForm(char32_t point) {
  return point == 0x05DA || point == 0x05DD || point == 0x05DF || point == 0x05E3 || point == 0x05E5;
}
bool HasHebrewLetter(std::string_view text) {
  for (char32_t point : Decode(text))
    if (IsHebrewLetter(point)) return true;
  return false;
}
// In reading order a final letter (ך ם ן ף ץ) ends its word: no Hebrew letter follows it.
bool FinalFormsEndWords(std::string_view readingOrder) {
  const auto points = Decode(readingOrder);
  // Writing i + 1 < size() keeps an empty text out of the loop, where size() - 1 would wrap
  // around. The last letter has no follower, so it may be a final form.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    if (IsFinalForm(points[i]) && IsHebrewLetter(points[i + 1])) return false;
  return true;
}

TEST_F(Localization, TableHoldsTheFortySevenKeysInOrder) {
  std::vector<std::string> expected;
  for (const auto& row : kEnglish) expected.emplace_back(row.key);
  // The match covers order and count, so an extra, missing or moved key fails as well.
  EXPECT_THAT(LocalizationManager::Keys(), ElementsAreArray(expected));
}

TEST_F(Localization, EveryKeyHasItsTextInEveryLanguage) {
  for (const auto& row : kEnglish) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(In(kEnglishValue, row.key), row.english);

    const std::string french = In(kFrenchValue, row.key);
    EXPECT_FALSE(french.empty());
    // For the excepted keys the French equals the English word or name, so only the check for a
    // non-empty text applies to them.
    if (!kSameInFrench.count(row.key)) {
      // A lookup that finds nothing returns the key, so this catches a missing French text, and
      // the next check catches English left in its place.
      EXPECT_NE(french, row.key);
      EXPECT_NE(french, row.english);
    }

    const std::string hebrew = In(kHebrewValue, row.key);
    if (std::string_view(row.key) == "CLICKHERE") {
      EXPECT_EQ(hebrew, "Click here");
    } else {
      // One Hebrew letter is enough to rule out both the returned key and the English text, as
      // neither contains any.
      EXPECT_TRUE(HasHebrewLetter(hebrew)) << hebrew;
    }
  }
}

TEST_F(Localization, OnlyCoinRewardHoldsThePlaceholderInAllThreeLanguages) {
  for (int language : {kEnglishValue, kFrenchValue, kHebrewValue}) {
    for (const auto& row : kEnglish) {
      const std::string text = In(language, row.key);
      SCOPED_TRACE(std::string(row.key) + " in " + std::to_string(language) + ": " + text);
      const bool coinReward = std::string_view(row.key) == "COIN_REWARD";
      // The check works both ways: the coin text must hold the placeholder, and the other texts
      // must not.
      EXPECT_EQ(text.find("{0}") != std::string::npos, coinReward);
      // exactly one placeholder and no other braces
      EXPECT_EQ(std::count(text.begin(), text.end(), '{'), coinReward ? 1 : 0);
      EXPECT_EQ(std::count(text.begin(), text.end(), '}'), coinReward ? 1 : 0);
    }
  }
}

TEST_F(Localization, TextsGivenForAllThreeLanguagesAreExact) {
  struct Case {
    const char* key;
    const char* english;
    const char* french;
    const char* hebrew;
  };
  const Case cases[] = {
      {"LEVEL", "LEVEL", "NIVEAU", "המר"},
      {"LOADING", "Loading...", "Chargement...", "...ןועט"},
      {"DIALOGUE_LINE_2", "Can you help me?", "Peux-tu m'aider ?", "?יל רוזעל לוכי התא"},
      {"COIN_REWARD", "{0} coins", "{0} pièces", "{0} תואבטמ"},
      {"VICTORY_MESSAGE", "Bravo! You made it to the synagogue!", "Bravo ! Tu es arrivé à la synagogue !",
       "כל הכבוד הגעת לבית כנסת"},
      {"CORRECT_SYMBOL_MESSAGE", "Yes! That's the symbol you saw. Bravo!",
       "Oui ! C'est bien le symbole que tu as vu. Bravo !", "כן זה הסמל שראית כל הכבוד"},
      {"WRONG_SYMBOL_MESSAGE", "Oops! Try again!", "Oups ! Essaie encore !", "אופס נסה שוב"},
      {"WHICH_SYNAPGOGUE_QUESTION", "Which synagogue did you see", "Quelle synagogue as-tu vue ",
       "תיאר תסנכ תיב הזיא"},
      {"CLICKHERE", "Click here", "Clique ici", "Click here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(In(kEnglishValue, c.key), c.english);
    EXPECT_EQ(In(kFrenchValue, c.key), c.french);
    EXPECT_EQ(In(kHebrewValue, c.key), c.hebrew);
  }
}

TEST_F(Localization, MissingKeyOrLanguageGivesTheKeyBackSilently) {
  for (int language : {kEnglishValue, kFrenchValue, kHebrewValue}) {
    // The near misses differ from real keys only in case or by a trailing space, so the lookup has
    // to match exactly.
    for (const char* key : {"NOT_A_KEY", "level", "Level", "LEVEL ", "road1", ""}) {
      EXPECT_EQ(In(language, key), key) << "language " << language;
    }
  }
  // With an unknown language even a valid key comes back as itself; there is no fallback to
  // English.
  for (int language : {3, 7, -1}) {
    for (const auto& row : kEnglish) EXPECT_EQ(In(language, row.key), row.key) << "language " << language;
  }
  EXPECT_THAT(engine::Log::Entries(), IsEmpty());
}

TEST_F(Localization, NoStoredLanguageMeansEnglish) {
  EXPECT_EQ(LocalizationManager::Translate("NEXT"), "Next");
}

TEST_F(Localization, LanguageChangeTakesEffectOnTheNextLookup) {
  struct Step {
    int language;
    const char* text;
  };
  // The steps return to languages already used and pass through an unknown one, so a text kept
  // from an earlier lookup would show up as a mismatch.
  const Step steps[] = {{kFrenchValue, "Suivant"}, {kHebrewValue, "אבה"}, {7, "NEXT"},
                        {kEnglishValue, "Next"},   {kHebrewValue, "אבה"}, {kFrenchValue, "Suivant"}};
  for (const Step& step : steps) {
    SelectLanguage(step.language);
    EXPECT_EQ(LocalizationManager::Translate("NEXT"), step.text) << "language " << step.language;
  }
}

TEST_F(Localization, HebrewIsInDisplayOrderExceptTheRightToLeftMessages) {
  for (const auto& row : kEnglish) {
    const std::string key = row.key;
    if (key == "CLICKHERE") continue;
    const std::string stored = In(kHebrewValue, key);
    SCOPED_TRACE(key + ": " + stored);
    const bool readingOrder = kReadingOrderKeys.count(key) > 0;
    // DisplayOrder is its own inverse, so applying it to a text stored in display order gives the
    // reading order back.
    const std::string reading = readingOrder ? stored : DisplayOrder(stored);
    // A text wrongly stored in reading order would be reversed by the step above, putting its
    // final letters at the start of words. Texts without final letters pass either way.
    EXPECT_TRUE(FinalFormsEndWords(reading));
    if (!readingOrder) {
      // trailing punctuation of the reading order stands first, like the English ends
      const char last = std::string_view(row.english).back();
      if (last == '?' || last == '.' || last == '!') {
        // Comparing single bytes works because these marks are ASCII: "Loading..." ends in a dot,
        // so the stored Hebrew must begin with one.
        EXPECT_EQ(stored.front(), last);
        EXPECT_EQ(reading.back(), last);
      }
    }
  }
}

TEST(DisplayOrder, ReversesHebrewAndKeepsNumbersLatinAndPlaceholders) {
  struct Case {
    const char* reading;
    const char* display;
  };
  // Digits, Latin phrases and {0} keep their inner order while their place in the line is
  // mirrored: "12" moves from the end to the front but stays 12. Parentheses are swapped for their
  // counterparts, so they still enclose the word.
  const Case cases[] = {
      {"", ""},
      {"רמה", "המר"},
      {"טוען...", "...ןעוט"},
      {"טעון...", "...ןועט"},
      {"אתה יכול לעזור לי?", "?יל רוזעל לוכי התא"},
      {"איזה בית כנסת ראית", "תיאר תסנכ תיב הזיא"},
      {"מטבעות {0}", "{0} תועבטמ"},
      {"{0} מטבעות", "תועבטמ {0}"},
      {"כביש 12", "12 שיבכ"},
      {"דרג 5 כוכבים", "םיבכוכ 5 גרד"},
      {"לחץ Click here עכשיו", "וישכע Click here ץחל"},
      {"Click here", "Click here"},
      {"שלום (עולם)", "(םלוע) םולש"},
      {"וינטג'", "'גטניו"},
      {"אופס! נגמר הזמן", "ןמזה רמגנ !ספוא"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayOrder(c.reading), c.display) << c.reading;
    EXPECT_EQ(DisplayOrder(c.display), c.reading) << c.display;  // its own inverse
  }
}

}  // namespace
