#pragma once

#include <sys/types.h>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orb::server {

// How many connections a server takes and how long one may stay quiet.
struct ConnectionLimits {
  std::size_t total = 1024;       // open connections in all; also the number of workers
  std::size_t perAddress = 256;   // open connections from one client address
  std::chrono::seconds quiet{5};  // to send a whole request, from connecting or the last reply
};

// Keeps the connections a server has accepted within its ConnectionLimits: a connection that
// sends no whole request in time (a client trickling its headers, or idle between requests), or
// one beyond the limits (the newest go first), is shut down, which ends it in the worker that
// serves it. httplib hands out no accepted socket, so the watch finds them among the process's
// descriptors: TCP sockets whose local port is the server's and which have a peer.
class ConnectionWatch {
 public:
  explicit ConnectionWatch(ConnectionLimits limits);
  ~ConnectionWatch();
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  // Watches the connections accepted on local `port` until `stop`, every `period`.
  void start(int port, std::chrono::milliseconds period = std::chrono::milliseconds(100));
  // Stops watching and shuts down every connection still open, so their workers end at once.
  void stop();

  // A whole request of the client at `peer` ("ADDRESS:PORT") is being answered: not quiet.
  void requestStarted(const std::string& peer);
  // Its reply has been sent: quiet from now.
  void requestEnded(const std::string& peer);

 private:
  struct Connection {
    int fd = -1;
    ino_t inode = 0;
    std::string address;
    std::string peer;
  };
  struct Seen {
    std::chrono::steady_clock::time_point since;
    bool busy = false;
  };

  void run(std::chrono::milliseconds period);
  void check();
  bool overdue(const Connection& connection, std::chrono::steady_clock::time_point now);
  std::vector<const Connection*> beyondLimits(const std::vector<Connection>& open) const;
  std::vector<Connection> accepted() const;

  ConnectionLimits limits_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<ino_t, std::chrono::steady_clock::time_point> connected_;  // by socket, first seen
  std::map<std::string, Seen> peers_;                                 // by peer, from requests
  std::thread thread_;
};

}  // namespace orb::server
