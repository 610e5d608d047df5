#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "server/ConnectionLimits.h"
#include "server/RequestLogFile.h"

namespace orb::server {

// The studio's mediation and house-ad servers in miniature: an HTTP server that answers the
// app-data endpoint (see AppDataEndpoint), the campaign endpoint (see CampaignEndpoint) and the
// static pages (see PageEndpoint) from the data files under one folder, and when enabled a report
// of its request log (see ReportEndpoint). It runs on threads of its own (see ServerLoop), started
// by `start` and joined by `stop`; every request, page hits included, is logged as one JSON line
// with its query to `requestLog` when one is given. Connections are kept alive between requests; a
// connection idle or silent mid-request for longer than a few seconds is closed. Replies are kept
// in memory and rebuilt when their data file changes (see FileCache). Methods other than GET and
// HEAD answer 405.
class MediationServer {
 public:
  // `requestLog`, when not null, must outlive the server; lines are written from a thread of the
  // server's own (see RequestLog).
  explicit MediationServer(std::filesystem::path dataFolder, std::ostream* requestLog = nullptr);
  // Logs to `requestLog`, which must outlive the server (see RequestLogFile).
  MediationServer(std::filesystem::path dataFolder, RequestLogFile& requestLog);
  ~MediationServer();
  MediationServer(const MediationServer&) = delete;
  MediationServer& operator=(const MediationServer&) = delete;

  // Binds `bindAddress`:`port` (0: a free port chosen by the system) and serves until `stop`.
  // Returns once requests are being accepted. False when the data folder is missing, the port is
  // out of range or the address cannot be bound (the call may then be repeated with another), and
  // when the server has been started before: a server runs once.
  bool start(const std::string& bindAddress = "127.0.0.1", int port = 0);
  // The limits the server keeps its connections within, and its number of threads; set before
  // `start`, later calls are ignored.
  void setConnectionLimits(const ConnectionLimits& limits);
  // Serves GET /report, the impressions of the request log, to requests that carry `token` (see
  // ReportEndpoint); the token's value is withheld from the request log of every request. Call
  // before `start`. False, and no report, when the server logs to no RequestLogFile, the token is
  // unfit (see ReportEndpoint::tokenProblem) or the server has started.
  bool enableReport(std::string token);
  // Stops accepting, finishes the requests in progress, joins the threads and writes the request
  // log's last lines. Safe to repeat.
  void stop();

  bool running() const;
  // The bound port; 0 before a successful start.
  int port() const;
  // "http://ADDRESS:PORT/", where clients reach the endpoints; empty before a successful start.
  std::string baseUrl() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orb::server
