#pragma once
// Inside the web request: one GET over libcurl, run to its end on the calling thread.
// Not for game code.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net_detail {

// Raised from any thread to stop a transfer; wakes the transfer's wait at once.
class TransferStop {
 public:
  void Raise();
  bool raised() const { return raised_.load(std::memory_order_acquire); }

  // The transfer's side: the multi handle (a CURLM*) to wake while it waits. Attach is
  // false when the stop was raised already.
  bool Attach(void* multi);
  void Detach();

 private:
  std::atomic<bool> raised_{false};
  std::mutex mutex_;
  void* multi_ = nullptr;  // guarded by mutex_
};

struct TransferOptions {
  long timeoutSeconds = 30;         // the whole transfer
  long connectTimeoutSeconds = 10;  // up to a connection
  std::size_t maxBodyBytes = 0;
  long maxRedirects = 5;
  std::string userAgent;
};

struct TransferOutcome {
  enum class Failure { None, Connection, BodyTooLarge, Aborted };
  Failure failure = Failure::None;
  std::string error;       // the transport's message, for Connection
  long responseCode = 0;   // of the last response; 0 when none arrived
  std::vector<std::uint8_t> body;
};

// The reason an address is not fetched (not http or https); empty when it is.
std::string RefusedAddressReason(std::string_view address);

// Sets libcurl up for the process, once; safe from any thread.
void EnsureTransportReady();

// Runs a GET of address. Returns early (Failure::Aborted) once stop is raised.
TransferOutcome RunTransfer(const std::string& address, const TransferOptions& options, TransferStop& stop);

}  // namespace engine::net_detail
