/*
 * Runs the server program: it parses the command line, then prints the help, prints a report of
 * the request log, or serves until a stop signal arrives. The exit status is 2 for an unusable
 * command line, 1 when the chosen work fails, and 0 otherwise. Serving goes through fixed steps:
 * settle the report token, check the data folder, open the log, block the stop signals, then
 * build, configure and start the server. The main thread then sleeps in `waitForStopSignal` and
 * stops the server once it wakes.
 */
#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "server/ImpressionReport.h"
#include "server/MediationServer.h"
#include "server/ReportEndpoint.h"
#include "server/ReportFormat.h"
#include "server/RequestLogFile.h"
#include "server/ServerOptions.h"

#ifndef ORB_ASSETS_DIR
// Used when the build defines no folder; being relative, it depends on the directory the program
// is started from.
#define ORB_ASSETS_DIR "assets"
#endif

namespace {

// SIGINT and SIGTERM become requests to stop, taken by `waitForStopSignal`. Blocked before the
// server's threads exist, so they inherit the block and no thread dies of the signal.
sigset_t blockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

// Needs the signals blocked beforehand by `blockStopSignals`. A signal that arrives between the
// blocking and this call stays pending and is taken at once, so an early Ctrl-C is not lost. A
// failed wait is simply tried again.
int waitForStopSignal(const sigset_t& signals) {
  int received = 0;
  while (sigwait(&signals, &received) != 0) {
  }
  return received;
}

// The report token of the command line or of the first line of its file; empty for none, none
// when the file cannot be read or holds no usable token.
std::optional<std::string> reportToken(const orb::server::ServerOptions& options) {
  // A token from the command line was already checked during parsing, and giving both sources was
  // refused there, so it is returned without another check.
  if (options.reportTokenFile.empty()) {
    return options.reportToken;
  }
  std::ifstream in(options.reportTokenFile);
  std::string token;
  // Fails for a file that cannot be opened and for one with no content. A file that begins with a
  // blank line passes here with an empty token, which goes on to `tokenProblem`.
  if (!std::getline(in, token)) {
    std::cerr << "orbwright-server: cannot read a report token from " << options.reportTokenFile
              << '\n';
    return std::nullopt;
  }
  // `getline` removes only the line feed, so a file with CRLF line ends would leave a carriage
  // return as part of the token.
  if (!token.empty() && token.back() == '\r') {
    token.pop_back();
  }
  const std::string problem = orb::server::ReportEndpoint::tokenProblem(token);
  if (!problem.empty()) {
    std::cerr << "orbwright-server: " << options.reportTokenFile << ": " << problem << '\n';
    return std::nullopt;
  }
  return token;
}

// The report goes to standard output and the problems to standard error, so redirected output
// holds the report alone. Problems make the exit status 1 even though the report was printed.
int printReport(const orb::server::ServerOptions& options) {
  const auto report = orb::server::ImpressionReport::ofLog(options.logFile);
  if (report.files().empty()) {
    std::cerr << "orbwright-server: there is no request log " << options.logFile << '\n';
    return 1;
  }
  std::cout << (options.reportFormat == orb::server::ReportFormat::Json
                    ? orb::server::reportJson(report)
                    : orb::server::reportHtml(report));
  for (const std::string& problem : report.problems()) {
    std::cerr << "orbwright-server: " << problem << '\n';
  }
  return report.problems().empty() ? 0 : 1;
}

int serve(const orb::server::ServerOptions& options) {
  const std::optional<std::string> token = reportToken(options);
  if (!token) {
    return 1;
  }
  // With an error code passed in, a failing lookup does not throw; it gives false and ends in the
  // same message as a missing folder.
  std::error_code ec;
  if (!std::filesystem::is_directory(options.dataFolder, ec)) {
    std::cerr << "orbwright-server: the data folder " << options.dataFolder << " does not exist\n";
    return 1;
  }
  // Declared before the server, so it is destroyed after it: the server writes to this object and
  // must not outlive it.
  std::unique_ptr<orb::server::RequestLogFile> logFile;
  if (!options.logFile.empty()) {
    std::string error;
    logFile = orb::server::RequestLogFile::open(options.logFile, options.logMaxBytes, error);
    if (!logFile) {
      std::cerr << "orbwright-server: cannot write the request log " << options.logFile << ": "
                << error << '\n';
      return 1;
    }
  }
  const sigset_t stopSignals = blockStopSignals();
  auto server =
      logFile ? std::make_unique<orb::server::MediationServer>(options.dataFolder, *logFile)
              : std::make_unique<orb::server::MediationServer>(options.dataFolder, &std::cout);
  // Only the two counts come from the command line; `quiet` is copied from a default
  // ConnectionLimits to keep its usual value.
  server->setConnectionLimits(
      {options.maxConnections, options.maxPerAddress, orb::server::ConnectionLimits{}.quiet});
  if (!token->empty()) {
    // Checked already: a log file is open and the token is fit.
    server->enableReport(*token);
  }
  // Limits and report are set before this call, so they already hold for the first connection.
  if (!server->start(options.bindAddress, options.port)) {
    std::cerr << "orbwright-server: cannot listen on " << options.bindAddress << " port "
              << options.port << '\n';
    return 1;
  }
  // The address comes from the server and not from the options, because with --port 0 the options
  // still say 0.
  std::cerr << "orbwright-server: serving " << options.dataFolder << " at " << server->baseUrl()
            << std::endl;
  const int received = waitForStopSignal(stopSignals);
  server->stop();
  std::cerr << "orbwright-server: stopped on " << strsignal(received) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string defaultData = std::string(ORB_ASSETS_DIR) + "/server";
  const auto options = orb::server::ServerOptions::parse(argc, argv, defaultData);
  // Must come first, since the other fields mean nothing once `error` is set.
  if (!options.error.empty()) {
    std::cerr << "orbwright-server: " << options.error << " (see --help)\n";
    return 2;
  }
  if (options.help) {
    std::cout << orb::server::ServerOptions::usage(defaultData);
    return 0;
  }
  return options.report ? printReport(options) : serve(options);
}
