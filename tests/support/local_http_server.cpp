/*
 * Serves one page to tests from a background thread. The constructor binds and listens before
 * starting the thread, so clients can connect at once; the thread then takes one client at a time,
 * reads its headers, records the first line and sends the page. The recorded lines are shared with
 * callers under a mutex.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace drelk::testing_support {
namespace {

int BindLocal(int& port) {
  const int socketId = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one, which getsockname then reports.
  address.sin_port = 0;
  ::bind(socketId, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(socketId, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return socketId;
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::string page) : page_(std::move(page)) {
  listener_ = BindLocal(port_);
  ::listen(listener_, 8);
  thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  stopping_ = true;
  // Join before closing, as the thread still uses the listener.
  thread_.join();
  ::close(listener_);
}

std::string LocalHttpServer::Address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::requestLines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requestLines_;
}

void LocalHttpServer::Serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // Wakes every 50 ms at the latest to look at stopping_.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::string request;
    char buffer[1024];
    // The blank line may arrive split over two reads, so the whole request is searched.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requestLines_.push_back(request.substr(0, request.find("\r\n")));
    }
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                               std::to_string(page_.size()) + "\r\nConnection: close\r\n\r\n" + page_;
    for (std::size_t sent = 0; sent < answer.size();) {
      // MSG_NOSIGNAL keeps a client that hung up from ending the process with SIGPIPE; send may
      // take only part, hence the loop.
      const ssize_t put = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (put <= 0) break;
      sent += static_cast<std::size_t>(put);
    }
    ::close(client);
  }
}

int UnusedLocalPort() {
  int port = 0;
  const int socketId = BindLocal(port);
  ::close(socketId);
  return port;
}

}  // namespace drelk::testing_support
