#include "server/MediationServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "server/AppDataEndpoint.h"
#include "server/CampaignEndpoint.h"
#include "server/ConnectionWatch.h"
#include "server/PageEndpoint.h"
#include "server/QueryText.h"
#include "server/RequestLog.h"

namespace orb::server {

namespace {

// The listen queue: room for a burst of connections arriving at once.
constexpr int kListenBacklog = 4096;
// How long a connection may wait between two reads of its request before it is closed.
constexpr time_t kReadTimeoutSeconds = 5;
constexpr std::size_t kRequestsPerConnection = 1000;
// The endpoints take no body.
constexpr std::size_t kLongestBody = std::size_t{64} * 1024;

// Why the current request's data file failed it, from the handler to the logger, which httplib
// calls on the same thread once the reply has been sent.
thread_local std::string pendingProblem;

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

// NOTE: httplib's default sets SO_REUSEPORT, which lets a second server bind a port already in
// use and then splits the requests between the two. Reusing the address alone still allows a
// quick restart on the same port. httplib sends a reply's head and body in separate writes; the
// accepted connections inherit TCP_NODELAY, so the body does not wait for the client's delayed
// acknowledgement of the head.
void reuseAddressOnly(socket_t socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

void send(httplib::Response& response, EndpointReply reply) {
  response.status = reply.status;
  pendingProblem = std::move(reply.problem);
  if (reply.sharedBody && !reply.sharedBody->empty()) {
    const std::shared_ptr<const std::string> body = std::move(reply.sharedBody);
    response.set_content_provider(
        body->size(), reply.contentType,
        [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          return sink.write(body->data() + offset, length);
        });
  } else if (!reply.body.empty()) {
    response.set_content(std::move(reply.body), reply.contentType);
  }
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

  void route() {
    // Each open connection holds a worker while it lasts (httplib serves a connection on one
    // thread), so there is a worker for every connection the limits let in, and slow or idle
    // clients cannot take every worker.
    http.new_task_queue = [this] { return new httplib::ThreadPool(limits.total); };
    http.set_keep_alive_max_count(kRequestsPerConnection);
    http.set_read_timeout(kReadTimeoutSeconds);
    http.set_payload_max_length(kLongestBody);
    http.set_socket_options([this](socket_t socket) {
      reuseAddressOnly(socket);
      listeningSocket = socket;
    });
    // httplib's query map keeps one of two identical parameters; the endpoints read the query
    // as it came, so "id=41&id=41" is two ids.
    http.Get(AppDataEndpoint::kPath,
             [this](const httplib::Request& request, httplib::Response& response) {
               send(response, appData.answer(parseQuery(request.target)));
             });
    http.Get(CampaignEndpoint::kPath,
             [this](const httplib::Request& request, httplib::Response& response) {
               const std::string pagesAddress =
                   CampaignEndpoint::pagesAddress(request.get_header_value("Host"), baseUrl());
               send(response, campaigns.answer(parseQuery(request.target), pagesAddress));
             });
    // Last: every other single-segment path is a page name.
    http.Get(PageEndpoint::kPattern,
             [this](const httplib::Request& request, httplib::Response& response) {
               send(response, pages.answer(request.matches[1].str()));
             });
    http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
      watch->requestStarted(peerOf(request));
      return httplib::Server::HandlerResponse::Unhandled;
    });
    http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
      watch->requestEnded(peerOf(request));
      log.write({request.method, request.path, parseQuery(request.target), response.status,
                 std::exchange(pendingProblem, {})});
    });
  }

  bool bind(const std::string& address, int wanted) {
    if (wanted == 0) {
      port = http.bind_to_any_port(address);
    } else {
      port = http.bind_to_port(address, wanted) ? wanted : 0;
    }
    // httplib listens with a queue of 5; listening again on the bound socket deepens it.
    if (port > 0) {
      ::listen(listeningSocket, kListenBacklog);
    }
    return port > 0;
  }

  // NOTE: httplib's stop() before its listener runs leaves the listener hanging, so wait until
  // it runs (or has given up) before handing the server out.
  bool listen() {
    listener = std::thread([this] {
      http.listen_after_bind();
      listenerEnded = true;
    });
    while (!http.is_running() && !listenerEnded) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return http.is_running();
  }

  static std::string peerOf(const httplib::Request& request) {
    return request.remote_addr + ":" + std::to_string(request.remote_port);
  }

  std::string baseUrl() const {
    if (bindAddress.empty()) {
      return {};
    }
    return "http://" + hostForUrl(bindAddress) + ":" + std::to_string(port) + "/";
  }

  std::filesystem::path dataFolder;
  AppDataEndpoint appData;
  CampaignEndpoint campaigns;
  PageEndpoint pages;
  RequestLog log;
  httplib::Server http;
  socket_t listeningSocket = INVALID_SOCKET;
  ConnectionLimits limits;
  std::unique_ptr<ConnectionWatch> watch;
  std::thread listener;
  std::atomic<bool> listenerEnded{false};
  bool started = false;
  std::string bindAddress;
  int port = 0;
};

MediationServer::MediationServer(std::filesystem::path dataFolder, std::ostream* requestLog)
    : state_(std::make_unique<State>(std::move(dataFolder), requestLog)) {
  state_->route();
}

MediationServer::MediationServer(std::filesystem::path dataFolder, RequestLogFile& requestLog)
    : state_(std::make_unique<State>(std::move(dataFolder), requestLog)) {
  state_->route();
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
  if (!state_->bind(bindAddress, port)) {
    state_->port = 0;
    return false;
  }
  state_->started = true;
  // Set before the first request, which may read them from the server's threads.
  state_->bindAddress = bindAddress;
  state_->http.set_keep_alive_timeout(state_->limits.quiet.count());
  state_->watch = std::make_unique<ConnectionWatch>(state_->limits);
  state_->watch->start(state_->port);
  if (!state_->listen()) {
    stop();
    state_->port = 0;
    state_->bindAddress.clear();
    return false;
  }
  return true;
}

void MediationServer::stop() {
  if (state_->http.is_running()) {
    state_->http.stop();
  }
  // Ends the connections kept open between requests, which httplib would wait out.
  if (state_->watch) {
    state_->watch->stop();
  }
  if (state_->listener.joinable()) {
    state_->listener.join();
  }
}

void MediationServer::setConnectionLimits(const ConnectionLimits& limits) {
  if (!state_->started) {
    state_->limits = limits;
  }
}

bool MediationServer::running() const {
  return state_->http.is_running();
}

int MediationServer::port() const {
  return state_->port;
}

std::string MediationServer::baseUrl() const {
  return state_->baseUrl();
}

}  // namespace orb::server
