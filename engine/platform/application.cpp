/*
 * Answers questions about identity and network state and carries out requests to open an address
 * or end the game, all through static functions. The replaceable parts live in function-local
 * statics reached by reference, so a setter writes the same object the later call reads. A source
 * or opener that has been set takes the place of the default. Only the probe cache has a lock, so
 * set the identity and both hooks before other threads use them.
 */
#include "engine/platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/stop_request.h"
#include "engine/core/world.h"
#include "engine/platform/reachability.h"

extern char** environ;

namespace engine {
namespace {
std::function<NetworkReachability()>& ReachabilitySource() {
  static std::function<NetworkReachability()> source;
  return source;
}
ApplicationIdentity& Identity() {
  static ApplicationIdentity identity;
  return identity;
}

// The real check reads two small files; once a second is enough.
NetworkReachability CachedProbe() {
  using Clock = std::chrono::steady_clock;
  static std::mutex mutex;
  static std::optional<Clock::time_point> checked;
  static NetworkReachability last = NetworkReachability::NotReachable;
  // Held during the probe too, so threads arriving together wait and share one result.
  const std::lock_guard lock(mutex);
  const auto now = Clock::now();
  // With a probe at 10.0 s, a call at 10.9 s gets the kept answer and one at 11.0 s probes again.
  if (!checked || now - *checked >= std::chrono::seconds(1)) {
    last = ProbeReachability();
    checked = now;
  }
  return last;
}

std::function<bool(const std::string&)>& UrlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

// Starts the desktop's URL handler with the address as one argument; no shell involved.
bool SpawnUrlHandler(const std::string& address) {
  std::vector<char*> argv;
  // Local copies, because argv takes pointers to mutable characters.
  std::string program = "xdg-open";
  std::string argument = address;
  argv.push_back(program.data());
  argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    Log::Warning("Could not start xdg-open to open " + address);
    return false;
  }
  // Reap it in the background so no zombie stays behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  // True means the process started; its exit status is dropped.
  return true;
}
}  // namespace

void Application::SetIdentity(ApplicationIdentity identity) { Identity() = std::move(identity); }
std::string Application::identifier() { return Identity().identifier; }
std::string Application::version() { return Identity().version; }
std::string Application::productName() { return Identity().productName; }
std::string Application::platformName() { return "Linux"; }

NetworkReachability Application::internetReachability() {
  auto& source = ReachabilitySource();
  return source ? source() : CachedProbe();
}

void Application::SetReachabilitySource(std::function<NetworkReachability()> source) {
  ReachabilitySource() = std::move(source);
}

bool Application::IsOpenableAddress(std::string_view address) {
  std::string lower(address.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool scheme_ok = lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
  // Looks at the whole address: a line break anywhere refuses it, while bytes from 0x80 up, as in
  // UTF-8, pass.
  const bool clean = std::none_of(address.begin(), address.end(),
                                  [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  return scheme_ok && clean;
}

bool Application::OpenURL(std::string_view address) {
  const std::string text(address);
  // Checked before the opener is chosen, so a replacement gets only accepted addresses too.
  if (!IsOpenableAddress(address)) {
    Log::Warning("Refused to open \"" + text + "\": only http, https and mailto addresses are opened");
    return false;
  }
  auto& opener = UrlOpener();
  return opener ? opener(text) : SpawnUrlHandler(text);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { UrlOpener() = std::move(opener); }

void Application::Quit() {
  if (World::HasCurrent()) World::Current().quitRequested = true;
}

// Without engine:: the name would find this member and call itself forever.
void Application::RequestStop() { engine::RequestStop(); }
bool Application::StopRequested() { return engine::StopRequested(); }
void Application::ClearStopRequest() { engine::ClearStopRequest(); }

}  // namespace engine
