/*
 * Turns an address into a request that a worker thread carries out and the main thread completes.
 * Start gives the worker a WorkerOutcome to fill, while the fields callers read live in Impl and
 * are written only by Deliver and Finish on the main thread. That split lets the getters work
 * without a lock. The two sides otherwise share the stop, which Abort raises and the transfer
 * watches.
 */
#include "engine/net/web_request.h"

#include "engine/net/detail/web_transfer.h"
#include "engine/net/detail/web_workers.h"
#include "engine/platform/application.h"
#include "engine/render/image_codec.h"

namespace engine {

// Main thread only; the worker writes into a WorkerOutcome instead.
struct WebRequest::Impl {
  std::string address;
  Result result = Result::InProgress;
  long responseCode = 0;
  std::vector<std::uint8_t> body;
  std::shared_ptr<const Texture> texture;
  std::shared_ptr<net_detail::TransferStop> stop = std::make_shared<net_detail::TransferStop>();
};

namespace {
using Failure = net_detail::TransferOutcome::Failure;
constexpr long kMaxRedirects = 5;

// Redirect codes are outside the range too, so a final 304 ends as a ProtocolError.
bool IsSuccessStatus(long code) { return code >= 200 && code <= 299; }

// What the worker hands back; read on the main thread only once the worker has returned.
struct WorkerOutcome {
  bool picture = false;
  net_detail::TransferOutcome transfer;
  std::optional<Texture> decoded;
  std::string decodeError;
};

// The result is stored before Complete or Fail, so code that runs on completion never reads
// InProgress.
void Finish(AsyncOperation& operation, WebRequest::Impl& impl, WebRequest::Result result, std::string error = {}) {
  impl.result = result;
  if (result == WebRequest::Result::Success)
    operation.Complete();
  else
    operation.Fail(std::move(error));
}

void Deliver(AsyncOperation& operation, WebRequest::Impl& impl, WorkerOutcome& outcome, bool aborted) {
  using Result = WebRequest::Result;
  net_detail::TransferOutcome& transfer = outcome.transfer;
  // aborted is tested before anything in outcome is read, because the worker may still be writing
  // to it.
  if (aborted || transfer.failure == Failure::Aborted)
    return Finish(operation, impl, Result::ConnectionError, "aborted");
  // Copied before the failures are sorted out, so a transfer that broke off after a response still
  // reports its code.
  impl.responseCode = transfer.responseCode;
  if (transfer.failure == Failure::Connection) return Finish(operation, impl, Result::ConnectionError, transfer.error);
  if (transfer.failure == Failure::BodyTooLarge)
    return Finish(operation, impl, Result::DataProcessingError, "body too large");
  // Kept ahead of the status and picture checks: the text of a 404 page, or a body that did not
  // decode, stays readable through body().
  impl.body = std::move(transfer.body);
  if (!IsSuccessStatus(impl.responseCode))
    return Finish(operation, impl, Result::ProtocolError, "HTTP " + std::to_string(impl.responseCode));
  if (outcome.picture) {
    if (!outcome.decoded)
      return Finish(operation, impl, Result::DataProcessingError, "not a picture: " + outcome.decodeError);
    impl.texture = std::make_shared<const Texture>(std::move(*outcome.decoded));
  }
  Finish(operation, impl, Result::Success);
}
}  // namespace

WebRequest::WebRequest(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(World& world, std::string address) {
  return Start(world, std::move(address), false, Limits{});
}
std::shared_ptr<WebRequest> WebRequest::Get(World& world, std::string address, Limits limits) {
  return Start(world, std::move(address), false, limits);
}
std::shared_ptr<WebRequest> WebRequest::GetTexture(World& world, std::string address) {
  return Start(world, std::move(address), true, Limits{});
}
std::shared_ptr<WebRequest> WebRequest::GetTexture(World& world, std::string address, Limits limits) {
  return Start(world, std::move(address), true, limits);
}

std::shared_ptr<WebRequest> WebRequest::Start(World& world, std::string address, bool picture, Limits limits) {
  auto impl = std::make_shared<Impl>();
  impl->address = std::move(address);
  auto request = std::make_shared<WebRequest>(impl);
  auto outcome = std::make_shared<WorkerOutcome>();
  outcome->picture = picture;
  // Deliver treats these values like a real transport failure, so a refused address or a thread
  // that could not be created ends as a ConnectionError.
  outcome->transfer.failure = Failure::Connection;  // stays so when no worker ran
  outcome->transfer.error = "the transfer did not start";

  net_detail::WebWorkers::Work work;
  // A refused address leaves work empty: no thread is made, yet the failure still arrives through
  // Deliver in a later frame, like any other end.
  if (std::string refused = net_detail::RefusedAddressReason(impl->address); !refused.empty()) {
    outcome->transfer.error = std::move(refused);
  } else {
    net_detail::EnsureTransportReady();
    net_detail::TransferOptions options;
    options.timeoutSeconds = limits.timeoutSeconds;
    options.connectTimeoutSeconds = limits.connectTimeoutSeconds;
    options.maxBodyBytes = limits.maxBodyBytes;
    options.maxRedirects = kMaxRedirects;
    options.userAgent = Application::productName() + "/" + Application::version();
    const std::size_t max_pixels = limits.maxPicturePixels;
    // Captures copies and the shared outcome but not request or impl, which belong to the main
    // thread.
    work = [outcome, options = std::move(options), address = impl->address,
            max_pixels](net_detail::TransferStop& stop) {
      outcome->transfer = net_detail::RunTransfer(address, options, stop);
      const auto& transfer = outcome->transfer;
      // An error page is not decoded, so a 404 on a picture is reported as a ProtocolError rather
      // than as a bad picture.
      if (outcome->picture && transfer.failure == Failure::None && IsSuccessStatus(transfer.responseCode)) {
        outcome->decoded = DecodeImage(outcome->transfer.body, &outcome->decodeError, max_pixels);
        if (outcome->decoded) outcome->decoded->name = address;
      }
    };
  }
  // Holding request here keeps it alive until its delivery, even when the caller has dropped it.
  net_detail::WebWorkers::Of(world).Start(impl->stop, std::move(work), [request, impl, outcome](bool aborted) {
    Deliver(*request, *impl, *outcome, aborted);
  });
  return request;
}

bool WebRequest::IsWebAddress(std::string_view address) {
  return net_detail::RefusedAddressReason(address).empty();
}

const std::string& WebRequest::address() const { return impl_->address; }
WebRequest::Result WebRequest::result() const { return impl_->result; }
long WebRequest::responseCode() const { return impl_->responseCode; }
const std::vector<std::uint8_t>& WebRequest::body() const { return impl_->body; }
std::shared_ptr<const Texture> WebRequest::texture() const { return impl_->texture; }

void WebRequest::Abort() {
  // Only raises the stop; the completion still comes through Deliver. A transfer that has
  // succeeded but is not yet delivered ends as aborted too.
  if (!isDone()) impl_->stop->Raise();
}

}  // namespace engine
