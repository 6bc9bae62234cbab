#pragma once
// The remote-configuration client: parameters (key -> text) kept on a server as one JSON
// object, {"key": "text", ...}, fetched over http or https from an address that is a setting.
//
//   auto& client = engine::RemoteConfigClient::Of(world);
//   client.Configure({.serverAddress = "https://example.org/config.json"});  // before start-up
//   client.CheckAndFixDependenciesAsync();   // result() Available exactly when an address is set
//   client.SetDefaultsAsync({{"key", "text"}});
//   client.FetchAsync(0);                    // cache expiry 0: every call fetches
//   client.ActivateAsync();                  // the fetched values become the ones read
//   client.GetValue("key");                  // activated value, else the default, else ""
//
// Every asynchronous step returns a RemoteTask, an AsyncOperation that completes on the main
// thread in a later frame; routines co_await it, OnCompleted runs then. Nothing blocks the
// main thread: the document is fetched by a WebRequest, with time limits on the connection
// and the whole transfer and a size cap on the document.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/async_operation.h"

namespace engine {

class World;
class WebRequest;

// What a dependency check found.
enum class DependencyStatus {
  Available,
  UnavailableNoServerAddress,  // no address is set: nothing can be fetched
  UnavailableOther,            // not checked yet
};
const char* DependencyStatusName(DependencyStatus status);

// Where an asynchronous step stands.
enum class TaskStatus { Running, Completed, Canceled, Faulted };
const char* TaskStatusName(TaskStatus status);

// An asynchronous step of the client. Faulted and Canceled steps are failed operations
// (succeeded() false) whose error() is the exception's text.
class RemoteTask : public AsyncOperation {
 public:
  TaskStatus status() const { return status_; }
  bool isFaulted() const { return status_ == TaskStatus::Faulted; }
  bool isCanceled() const { return status_ == TaskStatus::Canceled; }
  // The fault's full text, e.g. "RemoteConfigFetchError: HTTP 500 (https://...)"; empty unless
  // Faulted or Canceled.
  const std::string& exception() const { return error(); }

  // The client's side, on the main thread.
  void Finish(TaskStatus status, std::string exception = {});

 private:
  TaskStatus status_ = TaskStatus::Running;
};

// A step that gives a value once it has run to completion.
template <class Result>
class RemoteResultTask : public RemoteTask {
 public:
  const Result& result() const { return result_; }
  void Finish(Result result) {
    result_ = std::move(result);
    RemoteTask::Finish(TaskStatus::Completed);
  }

 private:
  Result result_{};
};

struct RemoteConfigSettings {
  std::string serverAddress;                   // http or https; empty: the client is unavailable
  long connectTimeoutSeconds = 5;              // up to a connection with the server
  long timeoutSeconds = 15;                    // the whole transfer of the document
  std::size_t maxDocumentBytes = 64u << 10;    // a longer document faults the fetch
};

class RemoteConfigClient : public std::enable_shared_from_this<RemoteConfigClient> {
 public:
  using Parameters = std::map<std::string, std::string, std::less<>>;

  // The world's client (a world service, made on first use, unconfigured).
  static RemoteConfigClient& Of(World& world);
  explicit RemoteConfigClient(World& world);
  RemoteConfigClient(const RemoteConfigClient&) = delete;
  RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

  void Configure(RemoteConfigSettings settings) { settings_ = std::move(settings); }
  const RemoteConfigSettings& settings() const { return settings_; }

  // The application object the client serves: its name and server.
  struct App {
    std::string name;
    std::string serverAddress;
  };
  App DefaultApp() const;

  // --- Asynchronous steps (each completes in a later frame, on the main thread)
  std::shared_ptr<RemoteResultTask<DependencyStatus>> CheckAndFixDependenciesAsync();
  // Replaces the in-app defaults, read where no activated value has the key.
  std::shared_ptr<RemoteTask> SetDefaultsAsync(Parameters defaults);
  // Fetches the document unless one fetched less than cacheExpirationSeconds ago is kept
  // (0: always fetches). Faulted when no address is set, the transfer fails or times out, the
  // server answers other than 2xx, or the document is too long or not an object of texts.
  std::shared_ptr<RemoteTask> FetchAsync(double cacheExpirationSeconds);
  // Makes the last fetched values the ones read; result() true when that changed any value.
  std::shared_ptr<RemoteResultTask<bool>> ActivateAsync();

  // --- Reading (main thread)
  std::string GetValue(std::string_view key) const;

 private:
  void Post(std::function<void()> work);
  void Fetched(RemoteTask& task, const WebRequest& request);

  World& world_;
  RemoteConfigSettings settings_;
  Parameters defaults_, active_, fetched_;
  bool fetchedPending_ = false;      // fetched_ is newer than what was activated
  double fetchedAt_ = -1;            // unscaled game time of the last good fetch, seconds; < 0: none
};

}  // namespace engine
