#pragma once
// The start-up chain of the remote value "quelvo": check the remote-configuration client,
// switch analytics collection on, install the in-app default, fetch and activate, parse the
// value, store the banner's picture address and link, and hand the banner to the home screen
// once it exists (or hide the banner holder when an address is empty). Failures are only
// logged; nothing is retried. Each step continues in a later frame on the main thread, so the
// object carrying this component must live, switched on, until the chain has ended.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/net/remote_config_client.h"
#include "game/base/singleton_component.h"

class RemoteConfigInit : public SingletonComponent<RemoteConfigInit> {
 public:
  // The in-app default of "quelvo": the inner record alone, with placeholder addresses. It
  // is not of the shape the parse expects, so without a server value no banner is shown.
  static constexpr const char* kQuelvoDefault =
      R"({"imageUrl":{"value":"https://example.invalid/banner.png"},)"
      R"("clickUrl":{"value":"https://example.invalid/"}})";
  static constexpr const char* kQuelvoKey = "quelvo";

  // --- Not called by the game
  // Asks the system for the notification permission; returns at once off Android, as here.
  void RequestNotificationPermission();
  // Whether the named activity holds the permission; false off Android (nothing to ask).
  bool IsPermissionGranted(std::string_view activity, std::string_view permission);

 protected:
  // Starts the chain, once per start of the component.
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  using DependencyTask = engine::RemoteResultTask<engine::DependencyStatus>;
  using ActivateTask = engine::RemoteResultTask<bool>;

  // --- The chain, in order
  void OnDependenciesChecked(const DependencyTask& task);
  void InitializeRemoteServices();
  void SetupRemoteConfig();
  void FetchRemoteConfigValues();
  void OnFetched(const engine::RemoteTask& task);
  // Reads "quelvo", parses it and stores the addresses.
  void ReadRemoteValue(const ActivateTask& task);
  engine::Routine WaitForHomeScreenAndShowAds();

  // Runs next(*this, task) when task completes, unless the component has gone or is
  // switched off by then.
  template <class Task, class Next>
  void Then(const std::shared_ptr<Task>& task, Next next);

  engine::RemoteConfigClient& client();

  engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
  std::optional<engine::RemoteConfigClient::App> app_;  // taken when available; nothing reads it
};
