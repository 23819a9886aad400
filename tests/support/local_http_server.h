#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace drelk::testing_support {

// A one-page HTTP server on 127.0.0.1 at a free port, answering every GET with
// the page set (status 200) until it is destroyed; it records request lines.
class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::string page);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Address(const std::string& path) const;
  // "GET /col.jsp?id=101 HTTP/1.1", ...
  std::vector<std::string> requestLines() const;

 private:
  void Serve();

  std::string page_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requestLines_;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (bound and closed again).
int UnusedLocalPort();

}  // namespace drelk::testing_support
