#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "server/ReportFormat.h"

namespace orb::server {

// The command line of orbwright-server.
struct ServerOptions {
  std::string dataFolder;  // the folder the replies are read from
  std::string bindAddress = "127.0.0.1";
  int port = 8080;                    // 0: a free port, printed at start
  std::string logFile;                // empty: the request log goes to standard output
  std::uint64_t logMaxBytes = 0;      // with a log file: rotate it past this size; 0 never
  std::size_t maxConnections = 1024;  // open connections in all (see ConnectionLimits)
  std::size_t maxPerAddress = 256;    // open connections from one client address
  bool report = false;  // print the report of the request log (--log) instead of serving
  ReportFormat reportFormat = ReportFormat::Html;
  std::string reportToken;      // not empty: serve /report to the holders of this token
  std::string reportTokenFile;  // not empty: the file whose first line is that token
  bool help = false;
  std::string error;  // set when the line cannot be used; the other fields are then unspecified

  // `defaultDataFolder` is used when the line names no --data.
  static ServerOptions parse(int argc, const char* const* argv,
                             const std::string& defaultDataFolder);
  static std::string usage(const std::string& defaultDataFolder);
};

}  // namespace orb::server
