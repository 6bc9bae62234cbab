#pragma once
// What the game asks of the device: its identity, network reachability, opening an
// address, quitting. Backends replace the parts a desktop or a test needs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  static std::string identifier();  // "com.ringroad.game"
  static std::string version();     // "0.1.0"
  static std::string productName();  // "Ringroad"
  static std::string platformName(); // "Linux", "Android", ...

  static NetworkReachability internetReachability();
  // Tests and the headless backend script the reachability.
  static void SetReachabilitySource(std::function<NetworkReachability()> source);

  // Opens an http, https or mailto address in the user's handler; any other scheme is refused.
  static bool OpenURL(std::string_view address);
  // Replaces how addresses are opened (tests record them); empty restores the default.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  static bool IsOpenableAddress(std::string_view address);

  static void Quit();
};

}  // namespace engine
