/*
 * Implements the test server: it registers one handler per path, binds to a free loopback port and
 * serves from its own thread. The constructor returns only once the listener is running, so url
 * can be used straight away. The destructor raises a flag that the stalled reply watches, then
 * stops the server and joins the thread.
 */
#include "LocalServer.h"

#include <csignal>
#include <stdexcept>

namespace orb::test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kChunk = 16 * 1024;
// 64 MiB, or 4096 chunks, so the reply ends even if a client never hangs up.
constexpr std::size_t kEndlessLimit = 64 * 1024 * 1024;

}  // namespace

LocalServer::LocalServer() {
  // A client that hangs up mid-body must not take the test process down with it.
  std::signal(SIGPIPE, SIG_IGN);
  // Handlers are registered before the thread starts, so they are all in place by the first
  // request.
  route();
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    // Thrown before the thread exists, so there is nothing to join.
    throw std::runtime_error("the test server could not bind to 127.0.0.1");
  }
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // NOTE: stopping before the listener runs leaves it hanging, so wait for it.
  while (!server_.is_running()) {
    std::this_thread::sleep_for(1ms);
  }
}

LocalServer::~LocalServer() {
  // Set before stopping, so that a /stall reply still in progress can end and not hold up the
  // join.
  stopping_ = true;
  server_.stop();
  thread_.join();
}

std::string LocalServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalServer::route() {
  server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello, maze", "text/plain");
  });
  server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such page", "text/plain");
  });
  server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("server fault", "text/plain");
  });
  server_.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
  });
  server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
    // The provider is called repeatedly, with offset counting the bytes sent so far. Once the
    // client has hung up, write returns false, and returning that ends the reply.
    res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
      if (offset >= kEndlessLimit) {
        sink.done();
        return true;
      }
      const std::string chunk(kChunk, 'y');
      return sink.write(chunk.data(), chunk.size());
    });
  });
  server_.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    // The pattern admits digits only, so the count is never negative and falls by one per redirect
    // until it reaches 0.
    const int left = std::stoi(req.matches[1]);
    if (left == 0) {
      res.set_content("arrived", "text/plain");
    } else {
      res.set_redirect("/hop/" + std::to_string(left - 1));
    }
  });
  server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/passwd");
  });
  server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain",
                                     [this](std::size_t offset, httplib::DataSink& sink) {
                                       // After this byte offset is 1, so later calls write
                                       // nothing. The short sleep keeps the loop from spinning and
                                       // limits how long it takes to notice the flag.
                                       if (offset == 0) {
                                         return sink.write("x", 1);
                                       }
                                       std::this_thread::sleep_for(10ms);
                                       if (stopping_) {
                                         sink.done();
                                       }
                                       return true;
                                     });
  });
}

}  // namespace orb::test
