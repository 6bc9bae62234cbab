#pragma once
// What the game asks of the device: its identity, network reachability, opening an
// address, quitting. Backends replace the parts a desktop or a test needs.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  static std::string identifier();  // "com.ringroad.game"
  static std::string version();     // "0.1.0"
  static std::string productName();  // "Ringroad"
  static std::string platformName(); // "Linux", "Android", ...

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

  static void Quit();

  // --- Screen capture
  // Writes the last drawn frame to a PNG file; false, with a log line, when there is no
  // renderer to read it from or the file cannot be written.
  static bool CaptureScreenshot(const std::string& path);
  // The renderer installs how a frame is read back (rows top to bottom); empty removes it.
  static void SetCaptureSource(std::function<std::optional<Texture>()> source);
};

}  // namespace engine
