#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "server/ConnectionCaps.h"
#include "server/ConnectionLimits.h"
#include "server/EndpointReply.h"
#include "server/HttpRequest.h"

namespace orb::server {

// Answers one request: a whole one, or a Bad one with the status to send (then the connection
// closes). Called on the loop's thread; must be safe to call from several loops at once.
using RequestHandler = std::function<EndpointReply(const HttpRequest&)>;

// One thread serving connections with epoll: it takes new connections from a listening socket
// it shares with the other loops, reads requests, answers each with the handler and writes the
// reply (head and body in one `writev`) without ever blocking on a client. Connections stay
// open between requests. A connection is closed when it sends no whole request within the quiet
// limit of connecting or of its last reply, waits longer than kStallLimit between two reads of a
// request or two writes of a reply, sends a request the handler answers as Bad, or asks to close.
class ServerLoop {
 public:
  static constexpr std::chrono::seconds kStallLimit{5};
  static constexpr std::size_t kRequestsPerConnection = 1000;

  // `listener` (non-blocking), `caps` and `handler` must outlive the loop.
  ServerLoop(int listener, ConnectionCaps& caps, const ConnectionLimits& limits,
             const RequestHandler& handler);
  ~ServerLoop();
  ServerLoop(const ServerLoop&) = delete;
  ServerLoop& operator=(const ServerLoop&) = delete;

  // Starts the thread; false when the loop's epoll could not be made.
  bool start();
  // Stops the thread and closes every connection. Safe to repeat.
  void stop();

 private:
  using Clock = std::chrono::steady_clock;
  struct Connection {
    int fd = -1;
    std::string address;  // the client's, as the caps count it
    std::string in;       // bytes read and not yet answered
    EndpointReply reply;  // being written
    std::string head;
    std::string_view body;
    std::size_t sent = 0;  // of head and body together
    bool writing = false;
    bool closeAfterReply = false;
    bool peerDone = false;  // the client sent its last byte
    std::size_t answered = 0;
    Clock::time_point quietSince;  // connected or last reply sent
    Clock::time_point lastRead;
    Clock::time_point lastWrite;
  };

  void run();
  void acceptOne();
  // Each false when the connection was closed.
  bool readFrom(Connection& connection);
  bool serve(Connection& connection);
  // Writes what the socket takes of the reply; once it is all out, the connection is quiet.
  bool writeTo(Connection& connection);
  void answer(Connection& connection, const HttpRequest& request);
  void close(Connection& connection);
  void closeOverdue(Clock::time_point now);

  int listener_;
  ConnectionCaps& caps_;
  ConnectionLimits limits_;
  const RequestHandler& handler_;
  int epoll_ = -1;
  int wake_ = -1;  // an eventfd written to stop the loop
  std::thread thread_;
  std::unordered_map<int, Connection> connections_;
};

}  // namespace orb::server
