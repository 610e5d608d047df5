/*
 * Runs one epoll thread that accepts connections, cuts requests out of the bytes read, calls the
 * handler and writes the replies. Each connection alternates between two states: while writing is
 * false, serve() looks for the next whole request; while it is true, input is only collected until
 * writeTo() has sent the reply. The connection table belongs to the loop's thread, and stop()
 * touches it only after joining that thread. Closing a connection destroys its entry, so the
 * methods that return false tell their caller to let go of the reference.
 */
#include "server/ServerLoop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

namespace orb::server {
namespace {

// Both the longest sleep in epoll_wait and the least time between two scans for overdue
// connections, so a limit takes effect a little late.
constexpr int kScanMs = 100;
// Bytes a client may send ahead of the replies it waits for before it is cut off.
constexpr std::size_t kMostUnanswered =
    2 * (HttpRequest::kMaxHeadBytes + HttpRequest::kMaxBodyBytes);

std::string_view reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 503:
      return "Service Unavailable";
    default:
      return "Unknown";
  }
}

// Builds the status line and headers. `length` is passed apart from the reply because the body may
// be the shared one. HTTP requires Allow on a 405 and WWW-Authenticate on a 401.
std::string replyHead(const EndpointReply& reply, std::size_t length, bool keepAlive) {
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " ";
  head += reasonOf(reply.status);
  head += "\r\n";
  if (length > 0 && !reply.contentType.empty()) {
    head += "Content-Type: " + reply.contentType + "\r\n";
  }
  if (reply.status == 405) {
    head += "Allow: GET, HEAD\r\n";
  }
  if (reply.status == 401) {
    head += "WWW-Authenticate: Bearer\r\n";
  }
  if (reply.privateBody) {
    head += "Cache-Control: no-store\r\n";
  }
  head += "Content-Length: " + std::to_string(length) + "\r\n";
  head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  return head;
}

// The port is left out, so two connections from one host give the same text. An address family
// other than IPv4 and IPv6 gives an empty one.
std::string addressOf(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
              sizeof text);
  }
  return text;
}

}  // namespace

ServerLoop::ServerLoop(int listener, ConnectionCaps& caps, const ConnectionLimits& limits,
                       const RequestHandler& handler)
    : listener_(listener), caps_(caps), limits_(limits), handler_(handler) {}

ServerLoop::~ServerLoop() {
  stop();
  if (epoll_ >= 0) {
    ::close(epoll_);
  }
  if (wake_ >= 0) {
    ::close(wake_);
  }
}

bool ServerLoop::start() {
  epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epoll_ < 0 || wake_ < 0) {
    // The descriptors already opened stay in their fields, and the destructor closes them.
    return false;
  }
  // Level-triggered and exclusive: one loop wakes for a new connection, and takes one at a time
  // so that connections spread over the loops.
  epoll_event listening{EPOLLIN | EPOLLEXCLUSIVE, {.fd = listener_}};
  epoll_event waking{EPOLLIN, {.fd = wake_}};
  if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &listening) != 0 ||
      ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &waking) != 0) {
    return false;
  }
  thread_ = std::thread([this] { run(); });
  return true;
}

void ServerLoop::stop() {
  if (!thread_.joinable()) {
    return;
  }
  // Makes the eventfd readable, which wakes epoll_wait at once instead of after its timeout.
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
  thread_.join();
  while (!connections_.empty()) {
    close(connections_.begin()->second);
  }
}

void ServerLoop::run() {
  std::array<epoll_event, 256> events{};
  auto lastScan = Clock::now();
  while (true) {
    const int ready = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), kScanMs);
    // A signal's EINTR is no failure: the event loop below runs zero times and the scan still gets
    // its turn.
    if (ready < 0 && errno != EINTR) {
      return;
    }
    for (int i = 0; i < ready; ++i) {
      const int fd = events[static_cast<std::size_t>(i)].data.fd;
      if (fd == wake_) {
        return;
      }
      if (fd == listener_) {
        acceptOne();
        continue;
      }
      const auto it = connections_.find(fd);
      if (it == connections_.end()) {
        continue;
      }
      Connection& connection = it->second;
      const std::uint32_t what = events[static_cast<std::size_t>(i)].events;
      // Remembered before writeTo() can clear it, so the branch below can tell that a reply has
      // just been finished.
      const bool wasWriting = connection.writing;
      if ((what & EPOLLOUT) != 0 && wasWriting && !writeTo(connection)) {
        continue;
      }
      if ((what & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0) {
        readFrom(connection);
      } else if (wasWriting && !connection.writing) {
        // Their bytes were already read and edge triggering will not report them again, so they
        // must be served from here.
        serve(connection);  // the requests that came while the reply went out
      }
    }
    const auto now = Clock::now();
    // The scan visits every connection, so a busy loop must not run it after each batch of events.
    if (now - lastScan >= std::chrono::milliseconds(kScanMs)) {
      closeOverdue(now);
      lastScan = now;
    }
  }
}

void ServerLoop::acceptOne() {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  // Non-blocking, since recv and sendmsg are called without a flag of their own and would
  // otherwise stall the whole loop. A failed accept needs no retry: a connection still pending is
  // reported again.
  const int fd =
      ::accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) {
    return;
  }
  std::string address = addressOf(peer);
  // A successful admit is paired with the release in close(). A refused client has no Connection
  // yet, so only its descriptor is closed.
  if (!caps_.admit(address)) {
    ::close(fd);
    return;
  }
  // A reply goes out in one write; it should not wait for the client's acknowledgement of the
  // one before.
  const int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  const auto now = Clock::now();
  Connection& connection = connections_[fd];
  connection.fd = fd;
  connection.address = std::move(address);
  connection.quietSince = connection.lastRead = connection.lastWrite = now;
  // Edge-triggered: readiness is reported when it changes, so reads and writes must go on until
  // EAGAIN or the connection would hang. Watching both directions from the start saves an
  // epoll_ctl call per reply.
  epoll_event watched{EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET, {.fd = fd}};
  if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &watched) != 0) {
    close(connection);
  }
}

// Drains the socket even while a reply is being written, then serves what it can. Once the client
// has sent its last byte, the read loop is skipped.
bool ServerLoop::readFrom(Connection& connection) {
  char buffer[16384];
  while (!connection.peerDone) {
    const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      connection.in.append(buffer, static_cast<std::size_t>(n));
      connection.lastRead = Clock::now();
      // Counts requests that wait behind an unfinished reply too, which bounds the memory a client
      // can take by sending without reading.
      if (connection.in.size() > kMostUnanswered) {
        close(connection);
        return false;
      }
    } else if (n == 0) {
      connection.peerDone = true;
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else {
      close(connection);
      return false;
    }
  }
  return serve(connection);
}

// Answers the whole requests at the front of the bytes read, one at a time: the next waits
// until the reply before it has gone out.
bool ServerLoop::serve(Connection& connection) {
  while (!connection.writing) {
    const HttpRequest request = HttpRequest::read(connection.in);
    if (request.parse == HttpRequest::Parse::Incomplete) {
      // No more bytes can complete the request. An idle client that hangs up with nothing buffered
      // ends here too.
      if (connection.peerDone) {
        close(connection);
        return false;
      }
      return true;
    }
    // Where a bad request ends is unknown, so all input is dropped; answer() then marks the
    // connection to be closed.
    connection.in.erase(
        0, request.parse == HttpRequest::Parse::Complete ? request.length : connection.in.size());
    answer(connection, request);
    if (!writeTo(connection)) {
      return false;
    }
  }
  return true;
}

void ServerLoop::answer(Connection& connection, const HttpRequest& request) {
  connection.reply = handler_(request);
  const EndpointReply& reply = connection.reply;
  // The view points into connection.reply or its shared body, so the reply must be stored first
  // and stay untouched until it is sent.
  connection.body =
      reply.sharedBody ? std::string_view(*reply.sharedBody) : std::string_view(reply.body);
  ++connection.answered;
  // The count already includes this reply, so the 1000th one says "Connection: close".
  connection.closeAfterReply = request.parse != HttpRequest::Parse::Complete ||
                               !request.keepAlive || connection.peerDone ||
                               connection.answered >= kRequestsPerConnection;
  connection.head = replyHead(reply, connection.body.size(), !connection.closeAfterReply);
  // Dropped only after the head is built, so Content-Length still gives the full body's size.
  if (request.method == "HEAD") {
    connection.body = {};
  }
  connection.sent = 0;
  connection.writing = true;
  connection.lastWrite = Clock::now();
}

// Sends from where the last call stopped until all is out or the socket is full. serve() calls it
// right after answering; later calls come from EPOLLOUT.
bool ServerLoop::writeTo(Connection& connection) {
  const std::size_t total = connection.head.size() + connection.body.size();
  while (connection.sent < total) {
    std::array<iovec, 2> parts{};
    int count = 0;
    // Splits sent between the two parts: with a head of 120 bytes and 300 sent, headSent is 120
    // and bodySent 180, so only the rest of the body goes out.
    const std::size_t headSent = std::min(connection.sent, connection.head.size());
    if (headSent < connection.head.size()) {
      parts[count++] = {connection.head.data() + headSent, connection.head.size() - headSent};
    }
    const std::size_t bodySent = connection.sent - headSent;
    if (bodySent < connection.body.size()) {
      parts[count++] = {const_cast<char*>(connection.body.data()) + bodySent,
                        connection.body.size() - bodySent};
    }
    msghdr message{};
    message.msg_iov = parts.data();
    message.msg_iovlen = static_cast<std::size_t>(count);
    // MSG_NOSIGNAL turns a write to a closed connection into an error; SIGPIPE would by default
    // end the process.
    const ssize_t n = ::sendmsg(connection.fd, &message, MSG_NOSIGNAL);
    if (n > 0) {
      connection.sent += static_cast<std::size_t>(n);
      connection.lastWrite = Clock::now();
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The socket is full; writing stays true, and the next EPOLLOUT resumes at sent.
      return true;
    } else {
      close(connection);
      return false;
    }
  }
  if (connection.closeAfterReply) {
    close(connection);
    return false;
  }
  connection.writing = false;
  connection.reply = {};
  connection.head.clear();
  connection.body = {};
  // The quiet limit starts anew with each finished reply.
  connection.quietSince = Clock::now();
  return true;
}

void ServerLoop::close(Connection& connection) {
  ::close(connection.fd);
  caps_.release(connection.address);
  connections_.erase(connection.fd);
}

void ServerLoop::closeOverdue(Clock::time_point now) {
  std::vector<int> overdue;
  for (const auto& [fd, connection] : connections_) {
    const bool stalled = connection.writing
                             ? now - connection.lastWrite > kStallLimit
                             : (!connection.in.empty() && now - connection.lastRead > kStallLimit);
    // Bytes that arrive do not move quietSince, so a client sending one byte every 4 s avoids the
    // 5 s stall limit but still runs into the quiet limit.
    if (stalled || (!connection.writing && now - connection.quietSince > limits_.quiet)) {
      overdue.push_back(fd);
    }
  }
  // Closed in a second pass, because close() erases from the map the first loop walks over.
  for (const int fd : overdue) {
    close(connections_.at(fd));
  }
}

}  // namespace orb::server
