/*
 * Turns the command line into a ServerOptions and holds the help text. The arguments are walked
 * once from left to right: `parse` sets the plain flags itself, asks `takesValue` whether a name
 * is followed by a value, and hands such a pair to `readValue`, which passes report options on to
 * `readReportValue`. The first unusable argument ends the walk with `error` set. Rules that tie
 * several options together can only be judged after the walk, by `combinationError`. Nothing is
 * printed here, so a caller must look at `error` before it uses the other fields.
 */
#include "server/ServerOptions.h"

#include "server/ReportEndpoint.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace orb::server {

namespace {

// Accepts the whole text as a port or nothing at all. "0" passes because it asks for a free port;
// "-1" and "70000" both parse as an int and are refused by the range test, while a number too
// large for int is already an error from `from_chars`.
std::optional<int> parsePort(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  // `from_chars` stops without an error at the first character it cannot use, so "80x" yields 80;
  // only comparing `stop` with `end` refuses it.
  if (text.empty() || ec != std::errc() || stop != end || value < 0 || value > 65535) {
    return std::nullopt;
  }
  return value;
}

// Follows the whole-text rule of `parsePort`, with no upper limit but that of 64 bits. For an
// unsigned type `from_chars` knows no minus sign, so "-5" is refused instead of wrapping to a huge
// count. Narrower ranges are up to the caller.
std::optional<std::uint64_t> parseCount(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

// Reads the value of a report option; false with `options.error` set when it is unusable.
bool readReportValue(ServerOptions& options, std::string_view name, const std::string& value) {
  if (name == "--format") {
    const std::optional<ReportFormat> format = reportFormatNamed(value);
    if (!format) {
      options.error = "--format needs html or json, not '" + value + "'";
      return false;
    }
    options.reportFormat = *format;
  } else if (name == "--report-token") {
    // The token is not echoed: an error message may end up where the token must not.
    const std::string problem = ReportEndpoint::tokenProblem(value);
    if (!problem.empty()) {
      options.error = "--report-token: " + problem;
      return false;
    }
    options.reportToken = value;
  } else {
    // Reached only for --report-token-file, the one name `isReportOption` admits that is not
    // tested above. Just the path is kept; the file is not opened during parsing.
    options.reportTokenFile = value;
  }
  return true;
}

// Both `takesValue` and `readValue` rely on this list. A name added here also needs its own branch
// in `readReportValue`, or its value would be stored as the token file.
bool isReportOption(std::string_view name) {
  return name == "--format" || name == "--report-token" || name == "--report-token-file";
}

// Reads the value of one option; false with `options.error` set when it is unusable.
bool readValue(ServerOptions& options, std::string_view name, const std::string& value) {
  if (isReportOption(name)) {
    return readReportValue(options, name, value);
  }
  if (name == "--data") {
    options.dataFolder = value;
  } else if (name == "--bind") {
    options.bindAddress = value;
  } else if (name == "--log") {
    options.logFile = value;
  } else if (name == "--log-max-bytes") {
    const std::optional<std::uint64_t> bytes = parseCount(value);
    if (!bytes) {
      options.error = "--log-max-bytes needs a whole number of bytes, not '" + value + "'";
      return false;
    }
    options.logMaxBytes = *bytes;
  } else if (name == "--max-connections" || name == "--max-per-address") {
    // Zero is refused here, unlike for --log-max-bytes, where it means no rotation. So "65536" is
    // accepted, and "0", "65537" and "12k" all end in the same message.
    const std::optional<std::uint64_t> count = parseCount(value);
    if (!count || *count == 0 || *count > 65536) {
      options.error =
          std::string(name) + " needs a whole number from 1 to 65536, not '" + value + "'";
      return false;
    }
    (name == "--max-connections" ? options.maxConnections : options.maxPerAddress) = *count;
  } else {
    // Only --port is left at this point, because `parse` calls this function only for names that
    // `takesValue` knows. An option added there without a branch above would be read as a port.
    const std::optional<int> port = parsePort(value);
    if (!port) {
      options.error = "--port needs a whole number from 0 to 65535, not '" + value + "'";
      return false;
    }
    options.port = *port;
  }
  return true;
}

// Decides whether `parse` consumes the next argument. A name that is absent here, and is not one
// of the flags, is reported as unknown.
bool takesValue(std::string_view name) {
  return name == "--data" || name == "--port" || name == "--bind" || name == "--log" ||
         name == "--log-max-bytes" || name == "--max-connections" || name == "--max-per-address" ||
         isReportOption(name);
}

// The errors of options that hold only together; empty when there is none.
std::string combinationError(const ServerOptions& options) {
  // The data folder can be empty through the caller's default as well as through an empty
  // argument, so it is tested here and not where --data is read.
  if (options.dataFolder.empty() || options.bindAddress.empty()) {
    return options.dataFolder.empty() ? "--data must name a folder" : "--bind must name an address";
  }
  const bool token = !options.reportToken.empty() || !options.reportTokenFile.empty();
  if (!options.reportToken.empty() && !options.reportTokenFile.empty()) {
    return "give --report-token or --report-token-file, not both";
  }
  // Both the printed report and the served one read the log back, which needs a file and not
  // standard output. When --report and a token are both given, the message speaks of --report.
  if ((options.report || token) && options.logFile.empty()) {
    return options.report ? "--report needs --log FILE, the request log to read"
                          : "--report-token needs --log FILE, the request log it reports on";
  }
  return {};
}

}  // namespace

ServerOptions ServerOptions::parse(int argc, const char* const* argv,
                                   const std::string& defaultDataFolder) {
  ServerOptions options;
  options.dataFolder = defaultDataFolder;
  // Starts at 1 because argv[0] is the program name. An option's value is taken as it stands, even
  // if it looks like an option: "--log --help" names a log file "--help". When an option is
  // repeated, the later value replaces the earlier one.
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--report") {
      options.report = true;
    } else if (!takesValue(name)) {
      options.error = "unknown option '" + std::string(name) + "'";
      return options;
    } else if (i + 1 == argc) {
      // Tested before the index is advanced, so the value is never read from beyond the last
      // argument.
      options.error = std::string(name) + " needs a value";
      return options;
    } else if (!readValue(options, name, argv[++i])) {
      return options;
    }
  }
  // Reached only when every argument was usable, so this assignment cannot hide an earlier error.
  options.error = combinationError(options);
  return options;
}

// Takes the default folder as an argument so that the text can show the same folder that `parse`
// falls back on.
std::string ServerOptions::usage(const std::string& defaultDataFolder) {
  return "usage: orbwright-server [--data DIR] [--port N] [--bind ADDRESS] [--log FILE]\n"
         "                        [--log-max-bytes N] [--max-connections N]\n"
         "                        [--max-per-address N] [--report-token TOKEN]\n"
         "                        [--report-token-file FILE] [--help]\n"
         "       orbwright-server --report --log FILE [--format html|json]\n"
         "\n"
         "Serves, until SIGINT (Ctrl-C) or SIGTERM,\n"
         "  GET /get_app_cliente?id=ID&version=VERSION&user=admin\n"
         "    the app-data reply, from DIR/apps/ID.json;\n"
         "  GET /get_campanas_cliente?pais=CC&idioma=LL&categorias[]=C&plataforma=P&id=ID\n"
         "    the house-ad campaigns chosen for that app, from DIR/campaigns.json;\n"
         "  GET /NAME\n"
         "    the page DIR/pages/NAME (.html, .js, .css, .jpg, .png).\n"
         "\n"
         "  --data DIR      the folder of the data files (default " +
         defaultDataFolder +
         ")\n"
         "  --port N        the port to listen on, 0 to 65535 (default 8080; 0 picks a free one)\n"
         "  --bind ADDRESS  the address to listen on (default 127.0.0.1)\n"
         "  --log FILE      append the request log, one JSON line a request, to FILE\n"
         "                  (default: standard output)\n"
         "  --log-max-bytes N  with --log: before the file would pass N bytes, rename it\n"
         "                  FILE.1 (replacing an older one) and begin a new FILE (default 0: "
         "never)\n"
         "  --max-connections N  open connections in all; those beyond are closed as they\n"
         "                  arrive (default 1024)\n"
         "  --max-per-address N  open connections from one client address; the newest beyond\n"
         "                  are closed (default 256; behind a load balancer, as many as in all)\n"
         "  --report-token TOKEN  with --log: also serve GET /report, the report of the log,\n"
         "                  to requests with \"Authorization: Bearer TOKEN\" or ?token=TOKEN\n"
         "                  (at least 16 visible ASCII characters; no default)\n"
         "  --report-token-file FILE  the same, with the token the first line of FILE (kept out\n"
         "                  of the process list)\n"
         "  --report        print the report of the request log FILE and its rotated files\n"
         "                  FILE.N ... FILE.1 (house-ad impressions per day, campaign, resource,\n"
         "                  placement, country and language; lines skipped) and exit\n"
         "  --format F      with --report: html (default) or json\n"
         "  --help          show this text\n"
         "\n"
         "A connection that sends no whole request within 5 seconds of connecting or of its\n"
         "last reply is closed.\n"
         "The address served is printed on standard error once the server listens.\n";
}

}  // namespace orb::server
