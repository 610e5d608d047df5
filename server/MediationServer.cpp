#include "server/MediationServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "server/AppDataEndpoint.h"
#include "server/CampaignEndpoint.h"
#include "server/ConnectionCaps.h"
#include "server/PageEndpoint.h"
#include "server/QueryText.h"
#include "server/ReportEndpoint.h"
#include "server/RequestLog.h"
#include "server/ServerLoop.h"

namespace orb::server {

namespace {

// The listen queue: room for a burst of connections arriving at once.
constexpr int kListenBacklog = 4096;

// Where a client reaches a server bound to `address`.
std::string hostForUrl(const std::string& address) {
  if (address == "0.0.0.0") {
    return "127.0.0.1";
  }
  if (address == "::") {
    return "[::1]";
  }
  return address.find(':') == std::string::npos ? address : "[" + address + "]";
}

// A non-blocking socket listening on `address`:`port`; -1 when none can be made. The address is
// reused (a quick restart on the same port), but not the port: a second server cannot bind a
// port in use.
int listenOn(const std::string& address, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
    return -1;
  }
  int listener = -1;
  for (const addrinfo* at = found; at != nullptr && listener < 0; at = at->ai_next) {
    listener =
        ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
    const int yes = 1;
    if (listener >= 0 && (::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
                          ::bind(listener, at->ai_addr, at->ai_addrlen) != 0 ||
                          ::listen(listener, kListenBacklog) != 0)) {
      ::close(listener);
      listener = -1;
    }
  }
  ::freeaddrinfo(found);
  return listener;
}

int boundPort(int listener) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return 0;
  }
  if (address.ss_family == AF_INET6) {
    return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  }
  return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

}  // namespace

struct MediationServer::State {
  template <typename Log>
  State(std::filesystem::path folder, Log&& requestLog)
      : dataFolder(std::move(folder)),
        appData(AppDataFolder(dataFolder)),
        campaigns(CampaignFolder(dataFolder)),
        pages(PageFolder(dataFolder)),
        log(std::forward<Log>(requestLog)) {}

  // Answers and logs one request; called on the loops' threads.
  EndpointReply answer(const HttpRequest& request) {
    if (request.parse != HttpRequest::Parse::Complete) {
      log.write({request.method, request.path, {}, request.status, {}});
      return {request.status, {}};
    }
    // The endpoints read the query as it came, so "id=41&id=41" is two ids.
    QueryParams query = parseQuery(request.target);
    EndpointReply reply = route(request, query);
    if (report) {
      ReportEndpoint::withholdToken(query);
    }
    log.write({request.method, request.path, std::move(query), reply.status, reply.problem});
    return reply;
  }

  EndpointReply route(const HttpRequest& request, const QueryParams& query) {
    if (request.method != "GET" && request.method != "HEAD") {
      return {405, {}};
    }
    if (report && request.path == ReportEndpoint::kPath) {
      // The report then counts every request answered before this one.
      log.flush();
      return report->answer(request, query);
    }
    if (request.path == AppDataEndpoint::kPath) {
      return appData.answer(query);
    }
    if (request.path == CampaignEndpoint::kPath) {
      return campaigns.answer(query, CampaignEndpoint::pagesAddress(request.host, baseUrl()));
    }
    // Every other single-segment path is a page name; the path is decoded, so an encoded
    // separator ("%2F") makes a second segment and never reaches the folder.
    if (request.path.size() > 1 && request.path.find('/', 1) == std::string::npos) {
      return pages.answer(std::string_view(request.path).substr(1));
    }
    return {404, {}};
  }

  std::string baseUrl() const {
    if (bindAddress.empty()) {
      return {};
    }
    return "http://" + hostForUrl(bindAddress) + ":" + std::to_string(port) + "/";
  }

  bool startLoops() {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = limits.threads > 0 ? limits.threads : cores;
    caps = std::make_unique<ConnectionCaps>(limits);
    handler = [this](const HttpRequest& request) { return answer(request); };
    for (std::size_t i = 0; i < count; ++i) {
      loops.push_back(std::make_unique<ServerLoop>(listener, *caps, limits, handler));
      if (!loops.back()->start()) {
        return false;
      }
    }
    return true;
  }

  void stopLoops() {
    for (const auto& loop : loops) {
      loop->stop();
    }
    loops.clear();
    if (listener >= 0) {
      ::close(listener);
      listener = -1;
    }
    running = false;
    log.flush();
  }

  std::filesystem::path dataFolder;
  AppDataEndpoint appData;
  CampaignEndpoint campaigns;
  PageEndpoint pages;
  RequestLog log;
  std::filesystem::path logFile;  // empty when the log goes to a stream
  std::unique_ptr<ReportEndpoint> report;
  ConnectionLimits limits;
  std::unique_ptr<ConnectionCaps> caps;
  RequestHandler handler;
  std::vector<std::unique_ptr<ServerLoop>> loops;
  int listener = -1;
  std::atomic<bool> running{false};
  bool started = false;
  std::string bindAddress;
  int port = 0;
};

MediationServer::MediationServer(std::filesystem::path dataFolder, std::ostream* requestLog)
    : state_(std::make_unique<State>(std::move(dataFolder), requestLog)) {}

MediationServer::MediationServer(std::filesystem::path dataFolder, RequestLogFile& requestLog)
    : state_(std::make_unique<State>(std::move(dataFolder), requestLog)) {
  state_->logFile = requestLog.path();
}

MediationServer::~MediationServer() {
  stop();
}

bool MediationServer::start(const std::string& bindAddress, int port) {
  std::error_code ec;
  if (state_->started || port < 0 || port > 65535 ||
      !std::filesystem::is_directory(state_->dataFolder, ec)) {
    return false;
  }
  state_->listener = listenOn(bindAddress, port);
  if (state_->listener < 0) {
    return false;
  }
  state_->started = true;
  // Set before the first request, which may read them from the loops' threads.
  state_->port = boundPort(state_->listener);
  state_->bindAddress = bindAddress;
  if (!state_->startLoops()) {
    state_->stopLoops();
    state_->port = 0;
    state_->bindAddress.clear();
    return false;
  }
  state_->running = true;
  return true;
}

void MediationServer::stop() {
  state_->stopLoops();
}

bool MediationServer::enableReport(std::string token) {
  if (state_->started || state_->logFile.empty() || !ReportEndpoint::tokenProblem(token).empty()) {
    return false;
  }
  state_->report = std::make_unique<ReportEndpoint>(std::move(token), state_->logFile);
  return true;
}

void MediationServer::setConnectionLimits(const ConnectionLimits& limits) {
  if (!state_->started) {
    state_->limits = limits;
  }
}

bool MediationServer::running() const {
  return state_->running;
}

int MediationServer::port() const {
  return state_->port;
}

std::string MediationServer::baseUrl() const {
  return state_->baseUrl();
}

}  // namespace orb::server
