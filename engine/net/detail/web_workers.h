#pragma once
// Inside the web request: the world's worker threads, one per running transfer, and the
// delivery of their ends on the main thread. Not for game code.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/net/detail/web_transfer.h"

namespace engine {
class World;
}

namespace engine::net_detail {

class WebWorkers : public std::enable_shared_from_this<WebWorkers> {
 public:
  // Runs on the worker thread; polls or attaches to the stop.
  using Work = std::function<void(TransferStop& stop)>;
  // Runs on the main thread; aborted when the stop was raised (work may still be running
  // then, so its results must not be read).
  using Deliver = std::function<void(bool aborted)>;

  // The world's workers (a world service, made on first use).
  static WebWorkers& Of(World& world);

  explicit WebWorkers(World& world);
  // Raises every stop and joins every worker; nothing is delivered any more.
  ~WebWorkers();
  WebWorkers(const WebWorkers&) = delete;
  WebWorkers& operator=(const WebWorkers&) = delete;

  // Runs work on a new worker thread (none when work is empty). deliver runs in step 2 of a
  // later frame than this one, once work has returned or the stop is raised.
  void Start(std::shared_ptr<TransferStop> stop, Work work, Deliver deliver);

 private:
  struct Shared {
    std::shared_ptr<TransferStop> stop;
    std::atomic<bool> finished{false};  // work has returned; its results are visible
  };
  struct Worker {
    std::shared_ptr<Shared> shared;
    std::thread thread;
    Deliver deliver;
    std::uint64_t startFrame = 0;
  };

  void PostPump();
  void Pump();

  World& world_;
  std::vector<Worker> running_;   // not yet delivered
  std::vector<Worker> retiring_;  // delivered as aborted, thread still winding down
  bool pump_posted_ = false;
};

}  // namespace engine::net_detail
