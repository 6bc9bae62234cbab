/*
 * Keeps one process-wide flag that is set, read and cleared with relaxed ordering, because no
 * other data is handed over along with it.
 */
#include "engine/core/stop_request.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> stop_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the stop request");
}  // namespace

void RequestStop() { stop_requested.store(true, std::memory_order_relaxed); }
bool StopRequested() { return stop_requested.load(std::memory_order_relaxed); }
void ClearStopRequest() { stop_requested.store(false, std::memory_order_relaxed); }

}  // namespace engine
