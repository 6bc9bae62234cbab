/*
 * Runs each piece of work on its own thread and hands its end back on the main thread. Start puts
 * a worker in running_ and posts Pump, which posts itself again while workers remain. Pump
 * delivers those that finished or were stopped; a stopped one whose thread is still busy moves to
 * retiring_ until it can be joined. The finished flag publishes a worker's results to the main
 * thread.
 */
#include "engine/net/detail/web_workers.h"

#include <system_error>

#include "engine/core/callback_guard.h"
#include "engine/core/world.h"

namespace engine::net_detail {

WebWorkers& WebWorkers::Of(World& world) { return world.EnsureService<WebWorkers>(world); }

WebWorkers::WebWorkers(World& world) : world_(world) {}

WebWorkers::~WebWorkers() {
  // Every stop goes up before the first join, so the threads wind down together instead of one
  // after another.
  for (auto* workers : {&running_, &retiring_})
    for (Worker& worker : *workers) worker.shared->stop->Raise();
  for (auto* workers : {&running_, &retiring_})
    for (Worker& worker : *workers)
      if (worker.thread.joinable()) worker.thread.join();
}

void WebWorkers::Start(std::shared_ptr<TransferStop> stop, Work work, Deliver deliver) {
  Worker worker;
  worker.shared = std::make_shared<Shared>();
  worker.shared->stop = std::move(stop);
  worker.deliver = std::move(deliver);
  worker.startFrame = world_.frameCount();
  if (work) {
    try {
      worker.thread = std::thread([shared = worker.shared, work = std::move(work)] {
        work(*shared->stop);
        shared->finished.store(true, std::memory_order_release);
      });
    } catch (const std::system_error&) {
      worker.shared->finished.store(true, std::memory_order_release);  // delivered with work's defaults
    }
  } else {
    worker.shared->finished.store(true, std::memory_order_release);
  }
  running_.push_back(std::move(worker));
  PostPump();
}

void WebWorkers::PostPump() {
  // One queued pump serves all workers, so several Starts in a row post once.
  if (pump_posted_) return;
  pump_posted_ = true;
  std::weak_ptr<WebWorkers> weak = weak_from_this();
  world_.PostToMainThread([weak] {
    if (auto workers = weak.lock()) workers->Pump();
  });
}

void WebWorkers::Pump() {
  pump_posted_ = false;
  const std::uint64_t now = world_.frameCount();
  struct Ready {
    Deliver deliver;
    bool aborted;
  };
  std::vector<Ready> ready;
  for (auto it = running_.begin(); it != running_.end();) {
    const bool finished = it->shared->finished.load(std::memory_order_acquire);
    const bool aborted = it->shared->stop->raised();
    // A worker started in frame 10 is passed over by a pump in frame 10 and can be delivered from
    // frame 11, even if it finished at once.
    if (it->startFrame >= now || (!finished && !aborted)) {
      ++it;
      continue;
    }
    // Set aside until the loop ends, since a completion that calls Start would grow running_ under
    // the iterator.
    ready.push_back({std::move(it->deliver), aborted});
    if (finished) {
      if (it->thread.joinable()) it->thread.join();  // its work has returned
    } else {
      retiring_.push_back(std::move(*it));
    }
    it = running_.erase(it);
  }
  std::erase_if(retiring_, [](Worker& worker) {
    if (!worker.shared->finished.load(std::memory_order_acquire)) return false;
    worker.thread.join();
    return true;
  });
  auto self = shared_from_this();  // a completion may start or drop requests
  for (Ready& r : ready) GuardedCall("web request completion", [&] { r.deliver(r.aborted); });
  if (!running_.empty() || !retiring_.empty()) PostPump();
}

}  // namespace engine::net_detail
