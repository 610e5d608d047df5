#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace orb::server::test {

// A client connection to 127.0.0.1:`port` held open by the test, to send what it likes.
class OpenConnection {
 public:
  explicit OpenConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~OpenConnection() { ::close(fd_); }
  OpenConnection(const OpenConnection&) = delete;
  OpenConnection& operator=(const OpenConnection&) = delete;

  bool connected() const { return connected_; }
  bool send(const std::string& text) const {
    return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // What arrives within `waitMs` of quiet, as far as it came; empty when nothing did.
  std::string receive(int waitMs) const {
    std::string text;
    pollfd wanted{fd_, POLLIN, 0};
    char buffer[4096];
    while (::poll(&wanted, 1, waitMs) > 0) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        break;
      }
      text.append(buffer, static_cast<std::size_t>(n));
      waitMs = 50;
    }
    return text;
  }
  // Whether the server has closed the connection, waiting up to `waitMs` for it.
  bool closedByServer(int waitMs) const {
    pollfd wanted{fd_, POLLIN, 0};
    char byte = 0;
    return ::poll(&wanted, 1, waitMs) > 0 && ::recv(fd_, &byte, 1, MSG_PEEK) <= 0;
  }

 private:
  int fd_;
  bool connected_ = false;
};

}  // namespace orb::server::test
