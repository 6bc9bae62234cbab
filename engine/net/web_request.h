#pragma once
// Downloads over http and https, on a worker thread. The request completes on the main
// thread in a later frame (an AsyncOperation: routines co_await it, OnCompleted runs then).
//
//   auto request = engine::WebRequest::Get(world, "https://example.org/banner.png");
//   co_await request;                       // as a std::shared_ptr<AsyncOperation>
//   if (request->result() == WebRequest::Result::Success) ... request->body() ...
//
// Only http and https addresses are fetched (redirects included); any other scheme fails
// at once with a ConnectionError. Bodies are capped at maxBodyBytes, decoded pictures at
// maxPicturePixels.
//
// A request runs to its end even when nobody holds it. When its world is destroyed first,
// the transfer is stopped and the request never completes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/render/texture.h"

namespace engine {

class World;

class WebRequest : public AsyncOperation {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  static constexpr std::size_t kDefaultMaxBodyBytes = 16u << 20;
  static constexpr long kDefaultTimeoutSeconds = 30;
  static constexpr long kDefaultConnectTimeoutSeconds = 10;
  static constexpr std::size_t kDefaultMaxPicturePixels = 4096u * 4096u;

  struct Limits {
    long timeoutSeconds = kDefaultTimeoutSeconds;  // the whole transfer, seconds
    long connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;  // up to a connection, seconds
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;  // a longer body is a DataProcessingError
    // Width times height of a GetTexture picture; a larger one is a DataProcessingError
    // and is never decoded.
    std::size_t maxPicturePixels = kDefaultMaxPicturePixels;
  };

  // True for an http or https address: the only ones fetched.
  static bool IsWebAddress(std::string_view address);

  // Starts a GET; the world's frame loop delivers the completion.
  static std::shared_ptr<WebRequest> Get(World& world, std::string address);
  static std::shared_ptr<WebRequest> Get(World& world, std::string address, Limits limits);
  // A GET whose body must decode as a picture (PNG, JPEG, ...); texture() then holds it,
  // otherwise the result is DataProcessingError.
  static std::shared_ptr<WebRequest> GetTexture(World& world, std::string address);
  static std::shared_ptr<WebRequest> GetTexture(World& world, std::string address, Limits limits);

  const std::string& address() const;
  Result result() const;           // InProgress until done
  long responseCode() const;       // 0 when no response arrived
  const std::vector<std::uint8_t>& body() const;
  // The decoded picture of GetTexture; null otherwise or on failure.
  std::shared_ptr<const Texture> texture() const;
  // Stops the transfer; the request completes as a ConnectionError "aborted" (in the next
  // frame). Does nothing once the request is done.
  void Abort();

  // A non-2xx status is a ProtocolError with error() "HTTP <code>"; a transport failure is a
  // ConnectionError with the transport's message.
  ~WebRequest() override;

  // Made by Get and GetTexture only: Impl is known to web_request.cpp alone.
  struct Impl;
  explicit WebRequest(std::shared_ptr<Impl> impl);

 private:
  static std::shared_ptr<WebRequest> Start(World& world, std::string address, bool picture, Limits limits);

  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
