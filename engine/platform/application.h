#pragma once
// What the game asks of the device: its identity, network reachability, opening an
// address, quitting. Backends replace the parts a desktop or a test needs.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Who the application is; the executable sets it once at start-up, before anything reads it.
struct ApplicationIdentity {
  std::string identifier;   // reverse-domain package name, e.g. "com.example.game"
  std::string version;      // e.g. "1.2.0"
  std::string productName;  // the title people see (window, folders)
};

class Application {
 public:
  // --- Identity (empty until set)
  static void SetIdentity(ApplicationIdentity identity);
  static std::string identifier();
  static std::string version();
  static std::string productName();
  static std::string platformName();  // "Linux", "Android", ...

  // The machine's own check (a usable default route, see reachability.h), looked at again at
  // most once a second, unless a source is set.
  static NetworkReachability internetReachability();
  // Tests and the headless backend script the reachability; empty restores the real check.
  static void SetReachabilitySource(std::function<NetworkReachability()> source);

  // Opens an http, https or mailto address in the user's handler; any other scheme is refused.
  static bool OpenURL(std::string_view address);
  // Replaces how addresses are opened (tests record them); empty restores the default.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  static bool IsOpenableAddress(std::string_view address);

  // The game's own ending: the world's quitRequested.
  static void Quit();

  // --- A stop asked for from outside: a signal (safe to call from its handler) or the
  // window closing. The main loop ends; long loops inside a frame end early (stop_request.h).
  static void RequestStop();
  static bool StopRequested();
  static void ClearStopRequest();  // tests
};

}  // namespace engine
