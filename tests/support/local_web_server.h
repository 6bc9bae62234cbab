#pragma once
// A cpp-httplib server on 127.0.0.1 for the tests of downloads, on its own thread. The routes
// are added before it listens; a route may Hold() its answer until the test Release()s it
// (or the server goes). ClosedPort() gives a port nobody listens on.
//
//   testsupport::LocalWebServer server([](httplib::Server& routes, testsupport::LocalWebServer& self) {
//     routes.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
//   });
//   WebRequest::Get(world, server.Url("/text"));
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testsupport {

class LocalWebServer {
 public:
  using Routes = std::function<void(httplib::Server& routes, LocalWebServer& self)>;

  explicit LocalWebServer(const Routes& routes);
  // Releases held answers, then stops and joins the server.
  ~LocalWebServer();
  LocalWebServer(const LocalWebServer&) = delete;
  LocalWebServer& operator=(const LocalWebServer&) = delete;

  std::string Url(std::string_view path) const;
  int port() const { return port_; }

  // For routes: waits until Release() or the server's end.
  void Hold();
  void Release();
  // Requests that reached the path so far (any method).
  int Requests(const std::string& path) const;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_changed_;
  bool released_ = false;
  std::map<std::string, int> requests_;  // guarded by mutex_
};

// A port on 127.0.0.1 that nobody listens on: bound once, then let go.
int ClosedPort();

}  // namespace testsupport
