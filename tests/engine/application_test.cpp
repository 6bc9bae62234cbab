// The application's identity, network reachability from the route tables and its override.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/reachability.h"
#include "support/test_identity.h"

namespace enginetest {
namespace {

using engine::Application;
using engine::NetworkReachability;

// These tests check where the application's network reachability and identity come from. The route
// cases hand table text straight to ReachabilityFromRoutes, so their results don't depend on the
// network of the machine running them. The other tests go through Application, whose reachability
// source and identity are set by static calls and so carry over from test to test. For that reason
// the fixture removes the source after each test, which also keeps a callback from outliving the
// locals it captured.
class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  ~ApplicationTest() override {
    Application::SetReachabilitySource({});
    engine::Log::SetEcho(true);
  }
};

const std::string kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST_F(ApplicationTest, ReachabilityComesFromAUsableDefaultRoute) {
  struct Case {
    const char* name;
    std::string ipv4, ipv6;
    NetworkReachability expected;
  };
  // Destination and mask 00000000 match every address, which makes this a default route. Flags
  // 0003 are up (1) plus gateway (2).
  const std::string lan_default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
  // Address bytes are printed last first, so mask 00FFFFFF reads FF FF FF 00, a 24-bit subnet. The
  // route is up but leads only to neighbours.
  const std::string subnet_only = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
  // Destination and prefix length are zero as in a default route, but flags 00200200 lack the up
  // bit 1 and the device is lo, so this line must not count as a connection.
  const std::string v6_reject_on_lo =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
  const std::string v6_default =
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     wlan0\n";
  // The down route has flags 0002, a gateway without the up bit. The loopback route is up with
  // 0001 and still doesn't count, so flags and interface name both matter. The interface name also
  // separates carrier data from a local network.
  const Case cases[] = {
      {"lan default route", kIpv4Header + lan_default + subnet_only, v6_reject_on_lo,
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"only a local subnet", kIpv4Header + subnet_only, v6_reject_on_lo, NetworkReachability::NotReachable},
      {"default route that is down", kIpv4Header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", "",
       NetworkReachability::NotReachable},
      {"default route on loopback", kIpv4Header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "",
       NetworkReachability::NotReachable},
      {"mobile modem", kIpv4Header + "rmnet_data0\t00000000\t01000A0A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", "",
       NetworkReachability::ReachableViaCarrierDataNetwork},
      {"ipv6 only", kIpv4Header, v6_default, NetworkReachability::ReachableViaLocalAreaNetwork},
      {"nothing readable", "", "", NetworkReachability::NotReachable},
      {"garbage", "not a table\n\x01\x02", "zz zz", NetworkReachability::NotReachable},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ReachabilityFromRoutes(c.ipv4, c.ipv6), c.expected) << c.name;
}

TEST_F(ApplicationTest, ASetSourceOverridesTheRealCheckUntilCleared) {
  NetworkReachability scripted = NetworkReachability::NotReachable;
  // The lambda captures scripted by reference, so assigning the variable changes the next answer
  // without setting the source again.
  Application::SetReachabilitySource([&] { return scripted; });
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  scripted = NetworkReachability::ReachableViaCarrierDataNetwork;
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

  Application::SetReachabilitySource({});
  const NetworkReachability real = Application::internetReachability();  // whatever this machine has
  EXPECT_EQ(real, engine::ProbeReachability());
  EXPECT_EQ(Application::internetReachability(), real);
}

TEST_F(ApplicationTest, TheIdentityIsWhatTheAppSetAndEmptyBefore) {
  // An earlier test may have left an identity behind, so it is reset here to make the empty state
  // hold in any test order.
  Application::SetIdentity({});
  EXPECT_EQ(Application::identifier(), "");
  EXPECT_EQ(Application::productName(), "");
  identitytest::SetTestIdentity();
  const engine::ApplicationIdentity expected = identitytest::TestIdentity();
  EXPECT_EQ(Application::identifier(), expected.identifier);
  EXPECT_EQ(Application::version(), expected.version);
  EXPECT_EQ(Application::productName(), expected.productName);
}

}  // namespace
}  // namespace enginetest
