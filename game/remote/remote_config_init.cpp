/*
 * Brings the banner's addresses from the remote configuration to the home screen through a chain
 * of asynchronous steps. Then links the steps: each callback starts the next task, so the order
 * lies in the calls and not in one function. ReadRemoteValue ends the chain by storing the
 * addresses in CommanDataManager and either starting the routine that waits for the home screen or
 * hiding the banner holder. A failed dependency check or fetch stops the chain before anything is
 * stored.
 */
#include "game/remote/remote_config_init.h"

#include <functional>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/json_record.h"
#include "engine/net/analytics_client.h"
#include "engine/platform/application.h"
#include "game/remote/remote_value_records.h"
#include "game/screens/home_screen_controller.h"
#include "game/state/comman_data_manager.h"

namespace {
constexpr const char* kParseError = "❌ JSON Parse Error: ";

// The member's value; a missing or null member fails the read.
template <class T>
const T& Present(const std::optional<T>& member, const char* name) {
  // The throw is caught in ReadRemoteValue, where the member's name ends up in the log.
  if (!member) throw std::runtime_error(std::string("member \"") + name + "\" is missing or null");
  return *member;
}

// Empty text counts as blank too, since the search then finds nothing either.
bool BlankAfterTrim(std::string_view text) { return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos; }
}  // namespace

engine::RemoteConfigClient& RemoteConfigInit::client() { return engine::RemoteConfigClient::Of(gameObject().world()); }

template <class Task, class Next>
void RemoteConfigInit::Then(const std::shared_ptr<Task>& task, Next next) {
  // next may be a member function or a callable taking the component first; std::invoke handles
  // both. The cast relies on done being the task the callback was registered on.
  task->OnCompleted([self = SelfAs<RemoteConfigInit>(), next](engine::AsyncOperation& done) {
    // Checked when the task completes, not when it is started: a component switched off in between
    // ends the chain silently at this step.
    if (self && self->isActiveAndEnabled()) std::invoke(next, *self, static_cast<const Task&>(done));
  });
}

// --- The chain

void RemoteConfigInit::Start() { Then(client().CheckAndFixDependenciesAsync(), &RemoteConfigInit::OnDependenciesChecked); }

void RemoteConfigInit::OnDependenciesChecked(const DependencyTask& task) {
  // If the check itself fails, the field keeps its initial UnavailableOther, so the code below
  // takes the error path.
  if (task.status() == engine::TaskStatus::Completed) dependencyStatus = task.result();
  if (dependencyStatus == engine::DependencyStatus::Available) return InitializeRemoteServices();
  engine::Log::Error(std::string("Could not resolve all remote services dependencies: ") +
                     engine::DependencyStatusName(dependencyStatus));
}

void RemoteConfigInit::InitializeRemoteServices() {
  app_ = client().DefaultApp();
  engine::AnalyticsClient::Of(gameObject().world()).SetAnalyticsCollectionEnabled(true);
  SetupRemoteConfig();
}

void RemoteConfigInit::SetupRemoteConfig() {
  // Whatever became of the defaults, the fetch follows.
  Then(client().SetDefaultsAsync({{kQuelvoKey, kQuelvoDefault}}),
       [](RemoteConfigInit& self, const engine::RemoteTask&) { self.FetchRemoteConfigValues(); });
}

void RemoteConfigInit::FetchRemoteConfigValues() {
  Then(client().FetchAsync(0), &RemoteConfigInit::OnFetched);  // 0: fetched from the server every start
}

void RemoteConfigInit::OnFetched(const engine::RemoteTask& task) {
  if (task.status() == engine::TaskStatus::Completed) {
    // ReadRemoteValue ignores the activation's outcome as well and reads whatever value the client
    // then holds.
    Then(client().ActivateAsync(), &RemoteConfigInit::ReadRemoteValue);  // whether anything changed is not looked at
    return;
  }
  // The chain ends here, so after a failed fetch the value is not read and the banner holder is
  // left as it was.
  engine::Log::Warning(std::string("Remote Config fetch failed. Task status: ") + engine::TaskStatusName(task.status()));
  if (!task.exception().empty()) engine::Log::Error("Fetch exception: " + task.exception());
}

void RemoteConfigInit::ReadRemoteValue(const ActivateTask&) {
  const std::string text = client().GetValue(kQuelvoKey);
  // No value at all is not treated as an error: nothing is stored and the banner holder is not
  // touched.
  if (text.empty()) return;
  try {
    std::string error;
    const auto root = engine::json::ParseRecord<remote_value::Root>(text, engine::json::MatchCase::IgnoreCase, &error);
    // Parse failures, missing members and a missing home screen all leave by exception, so the one
    // handler below logs them under the same prefix.
    if (!root) throw std::runtime_error(error);
    const remote_value::Quelvo& quelvo = Present(root->quelvo, "quelvo");
    CommanDataManager::SetImageUrl(Present(Present(quelvo.imageUrl, "imageUrl").value, "value"));
    CommanDataManager::SetClickUrl(Present(Present(quelvo.clickUrl, "clickUrl").value, "value"));
    // Both addresses must hold more than white space; one blank address is enough to take the
    // hiding path.
    if (!BlankAfterTrim(CommanDataManager::imageUrl()) && !BlankAfterTrim(CommanDataManager::clickUrl())) {
      StartRoutine(WaitForHomeScreenAndShowAds());
      return;
    }
    // Hiding does not wait as showing does: the home screen must exist at this moment, otherwise
    // the throw below is logged.
    const auto home = HomeScreenController::Instance();
    if (!home || !home->ScreenShowAds) throw std::runtime_error("no home screen to hide the banner holder on");
    home->ScreenShowAds->SetActive(false);
  } catch (const std::exception& failure) {
    engine::Log::Error(kParseError + std::string(failure.what()));
  }
}

// Runs as a routine so that the wait is spread over frames instead of blocking the main thread.
engine::Routine RemoteConfigInit::WaitForHomeScreenAndShowAds() {
  // No limit: asks every frame until the home screen exists.
  while (!HomeScreenController::Instance()) co_await engine::NextFrame{};
  HomeScreenController::Instance()->ShowAds();
}

// --- Notification permission

void RemoteConfigInit::RequestNotificationPermission() {
  // The remaining steps (API level 33 and up, the activity, the permission request) go
  // through an Android bridge, which only an Android build has.
  if (engine::Application::platformName() != "Android") return;
}

bool RemoteConfigInit::IsPermissionGranted(std::string_view, std::string_view) { return false; }
