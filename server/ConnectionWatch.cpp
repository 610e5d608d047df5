/*
 * A background thread wakes once per period, lists the process's accepted sockets and shuts down
 * those that have been quiet too long or lie beyond the limits. check() takes the snapshot from
 * accepted() without the lock, then joins it under mutex_ with two maps: connected_, when a socket
 * was first seen, and peers_, what the request callbacks last reported. Sockets are shut down
 * rather than closed, so the descriptor stays with the code that owns it.
 */
#include "server/ConnectionWatch.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace orb::server {
namespace {

using Clock = std::chrono::steady_clock;

// The address and port of a TCP socket address; false for any other kind.
bool addressOf(const sockaddr_storage& address, std::string& host, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  } else {
    return false;
  }
  host = text;
  return true;
}

// Shuts down the socket `fd` still is, through a duplicate: the duplicate keeps the socket from
// being closed and its number reused in between, and the inode shows it is still that socket.
void shutDown(int fd, ino_t inode) {
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) {
    return;
  }
  struct stat info {};
  if (fstat(copy, &info) == 0 && info.st_ino == inode) {
    shutdown(copy, SHUT_RDWR);
  }
  close(copy);
}

}  // namespace

ConnectionWatch::ConnectionWatch(ConnectionLimits limits) : limits_(limits) {}

ConnectionWatch::~ConnectionWatch() {
  stop();
}

void ConnectionWatch::start(int port, std::chrono::milliseconds period) {
  // Set before the thread exists, because accepted() reads port_ without taking the lock.
  port_ = port;
  thread_ = std::thread([this, period] { run(period); });
}

void ConnectionWatch::stop() {
  // Not joinable before start() or after an earlier stop(), so the destructor may call this again
  // without effect.
  if (!thread_.joinable()) {
    return;
  }
  {
    // Setting the flag under the mutex keeps it from falling between the waiting thread's test and
    // its sleep, where the wake-up would be missed and stopping delayed by up to a period.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  for (const Connection& connection : accepted()) {
    shutDown(connection.fd, connection.inode);
  }
}

void ConnectionWatch::requestStarted(const std::string& peer) {
  const std::lock_guard lock(mutex_);
  // The key must be the same text accepted() builds for the connection; under another spelling the
  // entry is not found and the next check() drops it.
  peers_[peer] = {Clock::now(), true};
}

void ConnectionWatch::requestEnded(const std::string& peer) {
  const std::lock_guard lock(mutex_);
  peers_[peer] = {Clock::now(), false};
}

void ConnectionWatch::run(std::chrono::milliseconds period) {
  std::unique_lock lock(mutex_);
  // wait_for gives the value of the predicate: false after a quiet period, which leads to a check,
  // and true once stopping. The lock is released around check(), which locks the same
  // non-recursive mutex itself.
  while (!wake_.wait_for(lock, period, [this] { return stopping_; })) {
    lock.unlock();
    check();
    lock.lock();
  }
}

void ConnectionWatch::check() {
  const std::vector<Connection> open = accepted();
  // Points into `open`, which must stay unchanged until the shutdowns are done. Being a set, it
  // holds a connection that is both overdue and beyond the limits once.
  std::set<const Connection*> closing;
  {
    const std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    // Both maps are rebuilt from the snapshot instead of pruned, so entries of vanished
    // connections go away and neither map outgrows the number of open connections.
    std::map<ino_t, Clock::time_point> stillOpen;
    std::map<std::string, Seen> stillPeers;
    for (const Connection& connection : open) {
      const auto known = connected_.find(connection.inode);
      stillOpen[connection.inode] = known == connected_.end() ? now : known->second;
      const auto seen = peers_.find(connection.peer);
      if (seen != peers_.end()) {
        stillPeers.insert(*seen);
      }
    }
    connected_ = std::move(stillOpen);
    peers_ = std::move(stillPeers);
    for (const Connection& connection : open) {
      if (overdue(connection, now)) {
        closing.insert(&connection);
      }
    }
    for (const Connection* connection : beyondLimits(open)) {
      closing.insert(connection);
    }
  }
  for (const Connection* connection : closing) {
    shutDown(connection->fd, connection->inode);
  }
}

bool ConnectionWatch::overdue(const Connection& connection, Clock::time_point now) {
  const auto seen = peers_.find(connection.peer);
  if (seen != peers_.end() && seen->second.busy) {
    return false;
  }
  // check() has filled connected_ for this inode before the call; a missing entry would be created
  // here with the clock's zero time and look long overdue.
  const Clock::time_point connected = connected_[connection.inode];
  // The later time counts, so a record left by an earlier connection from the same address and
  // port does not age a new one. With `quiet` at 5 s, a socket first seen at 10 s whose last reply
  // ended at 12 s is overdue after 17 s.
  const Clock::time_point since =
      seen == peers_.end() ? connected : std::max(connected, seen->second.since);
  return now - since > limits_.quiet;
}

// The newest connections past the limits, per address and in all.
std::vector<const ConnectionWatch::Connection*> ConnectionWatch::beyondLimits(
    const std::vector<Connection>& open) const {
  std::vector<const Connection*> byAge;
  byAge.reserve(open.size());
  for (const Connection& connection : open) {
    byAge.push_back(&connection);
  }
  // Sockets first seen in the same check share one time, and the stable sort leaves them in the
  // order of the scan.
  std::stable_sort(byAge.begin(), byAge.end(), [this](const Connection* a, const Connection* b) {
    return connected_.at(a->inode) < connected_.at(b->inode);
  });
  std::map<std::string, std::size_t> perAddress;
  std::vector<const Connection*> beyond;
  std::size_t kept = 0;
  for (const Connection* connection : byAge) {
    // A refused connection still counts for its address but takes no place in the total. With 2
    // per address and 3 in all, arrivals A, A, A, B, C keep the first two A and B; the third A
    // exceeds its address and C finds the total used up.
    if (++perAddress[connection->address] > limits_.perAddress || kept == limits_.total) {
      beyond.push_back(connection);
    } else {
      ++kept;
    }
  }
  return beyond;
}

std::vector<ConnectionWatch::Connection> ConnectionWatch::accepted() const {
  std::vector<Connection> found;
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) {
    return found;
  }
  const int own = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    struct stat info {};
    // "." and ".." would turn into 0 in atoi and pass for descriptor 0. The descriptor of the
    // folder being read is listed too and is left out.
    if (entry->d_name[0] == '.' || fd == own || fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
      continue;
    }
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localSize = sizeof local;
    socklen_t remoteSize = sizeof remote;
    std::string localHost;
    std::string peerHost;
    int localPort = 0;
    int peerPort = 0;
    // The listening socket has the same local port but no peer, so getpeername fails for it and it
    // is left alone.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
        !addressOf(local, localHost, localPort) || localPort != port_ ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0 ||
        !addressOf(remote, peerHost, peerPort)) {
      continue;
    }
    // An IPv6 peer is written without brackets: ::1 on port 5000 becomes "::1:5000".
    found.push_back({fd, info.st_ino, peerHost, peerHost + ":" + std::to_string(peerPort)});
  }
  closedir(folder);
  return found;
}

}  // namespace orb::server
