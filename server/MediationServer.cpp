#include "server/MediationServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "server/AppDataEndpoint.h"
#include "server/CampaignEndpoint.h"
#include "server/PageEndpoint.h"
#include "server/RequestLog.h"

namespace orb::server {

namespace {

// A game asks a handful of questions at start-up; a few workers are plenty.
constexpr std::size_t kWorkerThreads = 4;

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
// quick restart on the same port.
void reuseAddressOnly(socket_t socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

void send(httplib::Response& response, EndpointReply reply) {
  response.status = reply.status;
  if (!reply.body.empty()) {
    response.set_content(std::move(reply.body), reply.contentType);
  }
}

}  // namespace

struct MediationServer::State {
  State(std::filesystem::path folder, std::ostream* requestLog)
      : dataFolder(std::move(folder)),
        appData(AppDataFolder(dataFolder)),
        campaigns(CampaignFolder(dataFolder)),
        pages(PageFolder(dataFolder)),
        log(requestLog) {}

  void route() {
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    // NOTE: httplib's stop() waits for every open connection, and an idle keep-alive connection
    // is only let go at its timeout (5 s by default). One request a connection, and a second to
    // send it, keep a stop quick; a client asks once or twice a run, so nothing is lost.
    http.set_keep_alive_max_count(1);
    http.set_keep_alive_timeout(1);
    http.set_socket_options(reuseAddressOnly);
    http.Get(AppDataEndpoint::kPath,
             [this](const httplib::Request& request, httplib::Response& response) {
               send(response, appData.answer(request.params));
             });
    http.Get(CampaignEndpoint::kPath,
             [this](const httplib::Request& request, httplib::Response& response) {
               const std::string pagesAddress =
                   CampaignEndpoint::pagesAddress(request.get_header_value("Host"), baseUrl());
               send(response, campaigns.answer(request.params, pagesAddress));
             });
    // Last: every other single-segment path is a page name.
    http.Get(PageEndpoint::kPattern,
             [this](const httplib::Request& request, httplib::Response& response) {
               send(response, pages.answer(request.matches[1].str()));
             });
    http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
      log.write({request.method, request.path, request.params, response.status});
    });
  }

  bool bind(const std::string& address, int wanted) {
    if (wanted == 0) {
      port = http.bind_to_any_port(address);
      return port > 0;
    }
    port = wanted;
    return http.bind_to_port(address, wanted);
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
  // Set before the first request, which may read it from the server's threads.
  state_->bindAddress = bindAddress;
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
  if (state_->listener.joinable()) {
    state_->listener.join();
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
