/*
 * Checks that asking for the store page and recording a rating are separate outcomes: the page is
 * requested even offline, while the rating is stored only if the opener reports success and the
 * network is reachable. The fixture replaces the platform's URL opener and reachability source, so
 * no browser or real network state is involved. A table-driven test at the end covers which
 * addresses may be opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "startup_fixture.h"
#include "support/test_identity.h"

using state_test::StartupTest;

namespace {
class RateLinkTest : public StartupTest {
 protected:
  void SetUp() override {
    identitytest::SetTestIdentity();
    StartupTest::SetUp();
    // The callback reads opens through this on every call, so a test can change the result without
    // installing it again. Because it holds this, TearDown replaces it before the fixture is
    // destroyed.
    engine::Application::SetUrlOpener([this](const std::string& address) {
      opened.push_back(address);
      return opens;
    });
  }
  void TearDown() override {
    engine::Application::SetUrlOpener({});
    StartupTest::TearDown();
  }
  void SetOnline(bool online) {
    // Captured by value because the source is called after SetOnline has returned; each change of
    // state therefore installs a new source.
    engine::Application::SetReachabilitySource([online] {
      return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                    : engine::NetworkReachability::NotReachable;
    });
  }
  std::vector<std::string> opened;
  bool opens = true;  // what the opener reports
};
}  // namespace

TEST_F(RateLinkTest, OpensTheStorePageAndRecordsTheRatingOnlyWhenOnline) {
  Launch();
  const std::string page =
      "https://play.google.com/store/apps/details?id=" + identitytest::TestIdentity().identifier;
  EXPECT_EQ(GeneralDataManager::Instance->androidShareAndRateLink, page);

  SetOnline(false);
  GeneralDataManager::Instance->Rate_Link_Open();
  EXPECT_EQ(opened, std::vector<std::string>{page});
  EXPECT_FALSE(GeneralDataManager::userGiveRating());
  EXPECT_FALSE(store().HasKey("userGiveRating"));

  SetOnline(true);
  GeneralDataManager::Instance->Rate_Link_Open();
  // The list keeps the offline request, so the second call brings it to two.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(GeneralDataManager::userGiveRating());
  EXPECT_EQ(store().GetInt("userGiveRating", 0), 1);
}

TEST_F(RateLinkTest, RecordsTheRatingOnlyWhenThePageOpenedWhileOnline) {
  Launch();
  const struct {
    bool opens;
    bool online;
    bool recorded;
  } cases[] = {{false, true, false}, {false, false, false}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "opens " << c.opens << ", online " << c.online);
    store().DeleteKey("userGiveRating");
    // Rows one and two log the failure; without clearing, row three (opens, offline) would still
    // find that message although it expects none.
    engine::Log::Clear();
    opens = c.opens;
    SetOnline(c.online);
    GeneralDataManager::Instance->Rate_Link_Open();
    EXPECT_EQ(opened.back(), GeneralDataManager::Instance->androidShareAndRateLink) << "the page is always asked for";
    EXPECT_EQ(GeneralDataManager::userGiveRating(), c.recorded);
    EXPECT_EQ(store().HasKey("userGiveRating"), c.recorded);
    EXPECT_EQ(engine::Log::ContainsSubstring("could not be opened; no rating recorded"), !c.opens);
  }
}

TEST(OpenableAddress, OnlyWebAndMailAddressesWithoutControlCharacters) {
  struct Case {
    const char* address;
    bool openable;
  };
  // Upper-case HTTP passes, so the scheme's case does not matter, while a newline rejects even an
  // https address.
  const Case cases[] = {
      {"https://example.org/privacy", true}, {"HTTP://example.org", true},
      {"mailto:?subject=Ringroad%20Linux%20Support%20V0.1.0", true},
      {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
      {"", false},                           {"https://example.org/\nrm -rf", false},
      {"--help", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Application::IsOpenableAddress(c.address), c.openable) << c.address;
}
