/*
 * Runs an HTTP server on a background thread and counts requests by path before routing them. The
 * constructor adds the routes, binds a port, starts the thread and returns once the server runs,
 * so Url() works at once. One mutex guards the counts and the release flag, which the test shares
 * with the server's threads.
 */
#include "support/local_web_server.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

LocalWebServer::LocalWebServer(const Routes& routes) {
  server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
    std::lock_guard lock(mutex_);
    ++requests_[request.path];
    return httplib::Server::HandlerResponse::Unhandled;
  });
  if (routes) routes(server_, *this);
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalWebServer::~LocalWebServer() {
  // Comes first because a route still blocked in Hold() would keep the join waiting.
  Release();
  server_.stop();
  thread_.join();
}

std::string LocalWebServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalWebServer::Hold() {
  std::unique_lock lock(mutex_);
  // The flag is never cleared, so a Hold() after Release() returns at once.
  released_changed_.wait(lock, [this] { return released_; });
}

void LocalWebServer::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  released_changed_.notify_all();
}

int LocalWebServer::Requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

int ClosedPort() {
  const int socket_fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Port 0 lets the system choose; getsockname reads the choice back.
  EXPECT_EQ(bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(getsockname(socket_fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  close(socket_fd);
  return ntohs(address.sin_port);
}

}  // namespace testsupport
