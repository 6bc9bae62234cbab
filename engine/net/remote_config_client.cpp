/*
 * Keeps three sets of parameters: the defaults, the last fetched document and the active values.
 * FetchAsync fills only the fetched set, ActivateAsync copies it over the active one, and GetValue
 * reads active before defaults, so a fetch changes nothing for readers until it is activated. Each
 * asynchronous step hands back its task at once and finishes it later, from work posted to the
 * main thread or from the web request's completion. Both hold the client weakly: if it is gone by
 * then, the task stays Running.
 */
#include "engine/net/remote_config_client.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/json_record.h"
#include "engine/net/web_request.h"

namespace engine {
namespace {
constexpr const char* kAppName = "default";
constexpr const char* kFetchError = "RemoteConfigFetchError: ";

// The document's parameters, or empty with the reason in error.
std::optional<RemoteConfigClient::Parameters> ReadDocument(const std::vector<std::uint8_t>& body, std::string& error) {
  const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
  std::optional<json::Json> document = json::ParseText(text, &error);
  if (!document) return std::nullopt;
  // An empty object passes and gives an empty set; a top-level array or bare text does not.
  if (!document->is_object()) {
    error = "the document is not a JSON object";
    return std::nullopt;
  }
  RemoteConfigClient::Parameters parameters;
  for (auto it = document->begin(); it != document->end(); ++it) {
    // One value that is not a string rejects the whole document: {"a": "1", "b": 2} yields no
    // parameters, not just a.
    if (!it.value().is_string()) {
      error = "parameter \"" + it.key() + "\" is not text";
      return std::nullopt;
    }
    parameters.emplace(it.key(), it.value().get<std::string>());
  }
  return parameters;
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableNoServerAddress: return "UnavailableNoServerAddress";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value cast from outside the enumerators.
  throw std::out_of_range("DependencyStatus");
}

const char* TaskStatusName(TaskStatus status) {
  switch (status) {
    case TaskStatus::Running: return "Running";
    case TaskStatus::Completed: return "Completed";
    case TaskStatus::Canceled: return "Canceled";
    case TaskStatus::Faulted: return "Faulted";
  }
  throw std::out_of_range("TaskStatus");
}

void RemoteTask::Finish(TaskStatus status, std::string exception) {
  // The first end wins: a later Finish changes neither the status nor the error.
  if (isDone() || status == TaskStatus::Running) return;
  // Set before completing, so code that runs on completion already reads the final status.
  status_ = status;
  if (status == TaskStatus::Completed)
    Complete();
  else
    Fail(std::move(exception));
}

// --- The client

RemoteConfigClient& RemoteConfigClient::Of(World& world) { return world.EnsureService<RemoteConfigClient>(world); }

RemoteConfigClient::RemoteConfigClient(World& world) : world_(world) {}

RemoteConfigClient::App RemoteConfigClient::DefaultApp() const { return {kAppName, settings_.serverAddress}; }

// The work may capture a bare this, because it is skipped when the client no longer exists.
void RemoteConfigClient::Post(std::function<void()> work) {
  std::weak_ptr<RemoteConfigClient> weak = weak_from_this();
  world_.PostToMainThread([weak, work = std::move(work)] {
    if (weak.lock()) work();
  });
}

std::shared_ptr<RemoteResultTask<DependencyStatus>> RemoteConfigClient::CheckAndFixDependenciesAsync() {
  auto task = std::make_shared<RemoteResultTask<DependencyStatus>>();
  Post([this, task] {
    // The address is read when this work runs, so a Configure made between the call and then still
    // counts.
    task->Finish(settings_.serverAddress.empty() ? DependencyStatus::UnavailableNoServerAddress
                                                 : DependencyStatus::Available);
  });
  return task;
}

std::shared_ptr<RemoteTask> RemoteConfigClient::SetDefaultsAsync(Parameters defaults) {
  auto task = std::make_shared<RemoteTask>();
  Post([this, task, defaults = std::move(defaults)]() mutable {
    defaults_ = std::move(defaults);
    task->Finish(TaskStatus::Completed);
  });
  return task;
}

std::shared_ptr<RemoteTask> RemoteConfigClient::FetchAsync(double cacheExpirationSeconds) {
  auto task = std::make_shared<RemoteTask>();
  // With a fetch at 100 s and an expiry of 60, a call at 130 s is served from the cache (30 < 60)
  // and one at 170 s fetches again. An expiry of 0 never matches, as the elapsed time is not below
  // 0. A cached document also completes the step when no address is set.
  const bool cached = fetchedAt_ >= 0 && world_.unscaledTime() - fetchedAt_ < cacheExpirationSeconds;
  if (cached || settings_.serverAddress.empty()) {
    Post([this, task, cached] {
      if (cached)
        task->Finish(TaskStatus::Completed);
      else
        task->Finish(TaskStatus::Faulted, std::string(kFetchError) + "no server address is set");
    });
    return task;
  }
  WebRequest::Limits limits;
  limits.connectTimeoutSeconds = settings_.connectTimeoutSeconds;
  limits.timeoutSeconds = settings_.timeoutSeconds;
  limits.maxBodyBytes = settings_.maxDocumentBytes;
  auto request = WebRequest::Get(world_, settings_.serverAddress, limits);
  std::weak_ptr<RemoteConfigClient> weak = weak_from_this();
  request->OnCompleted([weak, task](AsyncOperation& done) {
    if (auto client = weak.lock()) client->Fetched(*task, static_cast<const WebRequest&>(done));
  });
  return task;
}

void RemoteConfigClient::Fetched(RemoteTask& task, const WebRequest& request) {
  const std::string where = " (" + request.address() + ")";
  if (request.result() != WebRequest::Result::Success) {
    // A stopped transfer is told from other connection errors only by this text, which must match
    // the one Deliver sets in web_request.cpp; otherwise the task ends Faulted instead of
    // Canceled.
    if (request.result() == WebRequest::Result::ConnectionError && request.error() == "aborted")
      return task.Finish(TaskStatus::Canceled, std::string(kFetchError) + "the transfer was stopped" + where);
    return task.Finish(TaskStatus::Faulted, kFetchError + request.error() + where);
  }
  std::string error;
  std::optional<Parameters> parameters = ReadDocument(request.body(), error);
  // Every failed fetch returns before the fields below change, so the previous document and its
  // time stay in use.
  if (!parameters) return task.Finish(TaskStatus::Faulted, kFetchError + error + where);
  Log::Info("[RemoteConfig] Fetched " + std::to_string(parameters->size()) + " parameter(s) from " +
            request.address());
  fetched_ = std::move(*parameters);
  fetchedPending_ = true;
  fetchedAt_ = world_.unscaledTime();
  task.Finish(TaskStatus::Completed);
}

std::shared_ptr<RemoteResultTask<bool>> RemoteConfigClient::ActivateAsync() {
  auto task = std::make_shared<RemoteResultTask<bool>>();
  Post([this, task] {
    // Compared before the copy, which would make the sets equal. Fetching {a: 2} over an active
    // {a: 1} gives true; activating again without a new fetch gives false.
    const bool changed = fetchedPending_ && fetched_ != active_;
    // Replaces the whole set, so a key absent from the new document falls back to its default.
    if (fetchedPending_) active_ = fetched_;
    fetchedPending_ = false;
    task->Finish(changed);
  });
  return task;
}

std::string RemoteConfigClient::GetValue(std::string_view key) const {
  // A key that is present wins even when its text is empty; the default is used only when the key
  // is missing.
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

}  // namespace engine
