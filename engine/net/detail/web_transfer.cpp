/*
 * Fetches one http or https address with libcurl, blocking the calling thread until the transfer
 * ends, fails or is stopped. RunTransfer drives a multi handle holding a single easy handle,
 * because a wait on a multi handle can be woken from another thread through TransferStop.
 * WriteBody gathers the body straight into the outcome that RunTransfer returns.
 * RefusedAddressReason judges an address by its scheme alone, without touching the network.
 */
#include "engine/net/detail/web_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine::net_detail {
namespace {
// How long one wait for socket activity lasts at most; a raised stop ends it at once.
constexpr int kPollMilliseconds = 1000;
constexpr const char* kProtocols = "http,https";

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// Collects the body up to the cap; a longer one stops the transfer.
struct BodySink {
  std::vector<std::uint8_t>& body;
  std::size_t maxBytes;
  bool tooLarge = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<BodySink*>(user);
  const std::size_t bytes = size * count;
  // Subtracting cannot wrap, as the body never grows past maxBytes, whereas adding the two sizes
  // could overflow. With a cap of 10 and 8 bytes held, a chunk of 2 fits and one of 3 is refused.
  if (bytes > sink.maxBytes - sink.body.size()) {  // the body never exceeds the cap
    sink.tooLarge = true;
    return 0;  // fails the transfer with a write error
  }
  sink.body.insert(sink.body.end(), data, data + bytes);
  return bytes;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

TransferOutcome Failed(TransferOutcome::Failure failure, std::string error) {
  TransferOutcome outcome;
  outcome.failure = failure;
  outcome.error = std::move(error);
  return outcome;
}
}  // namespace

// --- Stop

void TransferStop::Raise() {
  // The flag is set before the lock is taken, so a stop is not lost: either Attach locks later and
  // sees the flag, or multi_ is already set and gets the wakeup. Holding the lock during the
  // wakeup also makes Detach wait, so the handle is not cleaned up meanwhile.
  raised_.store(true, std::memory_order_release);
  std::lock_guard lock(mutex_);
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

bool TransferStop::Attach(void* multi) {
  std::lock_guard lock(mutex_);
  if (raised()) return false;
  multi_ = multi;
  return true;
}

void TransferStop::Detach() {
  std::lock_guard lock(mutex_);
  multi_ = nullptr;
}

// --- Addresses

std::string RefusedAddressReason(std::string_view address) {
  const std::size_t end = address.find("://");
  // Without "://" the scheme is empty and gets its own message. Lower makes HTTP pass like http;
  // an empty result means the address is accepted.
  const std::string scheme = Lower(address.substr(0, end == std::string_view::npos ? 0 : end));
  if (scheme == "http" || scheme == "https") return {};
  if (scheme.empty()) return "the address has no scheme; only http and https are fetched";
  return "the scheme \"" + scheme + "\" is not fetched; only http and https are";
}

void EnsureTransportReady() {
  // Kept until the process ends: worker threads of a world may still be winding down at exit.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ready;
}

// --- The transfer

TransferOutcome RunTransfer(const std::string& address, const TransferOptions& options, TransferStop& stop) {
  using Failure = TransferOutcome::Failure;
  // Declared before the handles, which use them until they are cleaned up.
  TransferOutcome outcome;
  BodySink sink{outcome.body, options.maxBodyBytes};
  char error_text[CURL_ERROR_SIZE] = {};
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) return Failed(Failure::Connection, "the transport could not start");

  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, address.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl_easy_setopt(e, CURLOPT_TIMEOUT, options.timeoutSeconds);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Refuses early when the server announces a size over the cap; WriteBody catches a body whose
  // size was not announced.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error_text);
  if (!options.userAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());

  if (curl_multi_add_handle(multi.get(), e) != CURLM_OK)
    return Failed(Failure::Connection, "the transport could not start");
  CURLcode code = CURLE_OK;
  std::string loop_error;
  // Stays false when the stop was raised or the loop failed, which tells those cases from a
  // transfer that ran to its end.
  bool ended = false;
  if (stop.Attach(multi.get())) {
    while (!stop.raised()) {
      int running = 0;
      CURLMcode step = curl_multi_perform(multi.get(), &running);
      if (step == CURLM_OK && running == 0) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
          if (message->msg == CURLMSG_DONE) code = message->data.result;
        ended = true;
        break;
      }
      // Returns on socket activity, a wakeup or the time limit, and the loop then tests the stop
      // again. A wakeup sent just before the poll still ends it at once.
      if (step == CURLM_OK) step = curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
      if (step != CURLM_OK) {
        loop_error = curl_multi_strerror(step);
        break;
      }
    }
    stop.Detach();
  }
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
  // The easy handle must leave the multi handle here: multi was declared last, so it is destroyed
  // first, while easy still exists.
  curl_multi_remove_handle(multi.get(), e);

  if (!ended) {
    if (!loop_error.empty()) return Failed(Failure::Connection, loop_error);
    return Failed(Failure::Aborted, "aborted");
  }
  // Tested before the general error below, since a refusal by WriteBody reaches code as a write
  // error and would otherwise be reported as Connection.
  if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    outcome.failure = Failure::BodyTooLarge;
    outcome.body.clear();
    return outcome;
  }
  // An HTTP status such as 404 does not come here: libcurl counts it as a completed transfer, so
  // the caller has to look at responseCode.
  if (code != CURLE_OK) {
    outcome.failure = Failure::Connection;
    outcome.error = error_text[0] ? std::string(error_text) : std::string(curl_easy_strerror(code));
    outcome.body.clear();
  }
  return outcome;
}

}  // namespace engine::net_detail
