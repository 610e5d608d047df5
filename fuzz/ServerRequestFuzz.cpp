// Drives the server's request handling with arbitrary request targets and Host headers: the
// whole input read as the bytes of a connection, the
// query as the endpoints read it, the app-data, campaign and page answers over a small data
// folder, and the pages address built from the Host header. Checks the promises that hold for
// any request: a known status, well-formed bodies, and nothing served that is not a plain page.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "server/AppDataEndpoint.h"
#include "server/CampaignEndpoint.h"
#include "server/HttpRequest.h"
#include "server/PageEndpoint.h"
#include "server/QueryText.h"

namespace {

namespace fs = std::filesystem;
using namespace orb::server;

void check(bool promise) {
  if (!promise) {
    std::abort();
  }
}

// A data folder made once per run: one reply, one campaign, one page and a link out.
const fs::path& dataFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "orb-fuzz-server-XXXXXX").string();
    check(::mkdtemp(pattern.data()) != nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "apps");
    fs::create_directories(root / "pages");
    std::ofstream(root / "apps" / "41.json") << R"({"id": 41, "nombre": "x"})";
    std::ofstream(root / "campaigns.json") << R"([{"_id": "c", "id_app": 42, "categorias": ["kids"],
               "recursos": [{"id": "r", "tipo": "Banner", "pagina": "a.html?f=1"}]}])";
    std::ofstream(root / "pages" / "a.html") << "<p>a</p>";
    fs::create_symlink("/etc/hostname", root / "pages" / "link.html");
    return root;
  }();
  return folder;
}

void checkAppData(const QueryParams& query) {
  static const AppDataEndpoint endpoint{AppDataFolder(dataFolder())};
  const EndpointReply reply = endpoint.answer(query);
  check(reply.status == 200 || reply.status == 400 || reply.status == 404);
  check(reply.status == 200 ? reply.body.front() == '[' && reply.body.back() == ']'
                            : reply.body.empty());
  check(reply.status != 200 || query.count("id") == 1);
}

void checkCampaigns(const QueryParams& query, std::string_view host) {
  static const CampaignEndpoint endpoint{CampaignFolder(dataFolder())};
  const std::string fallback = "http://127.0.0.1:1/";
  const std::string pages = CampaignEndpoint::pagesAddress(host, fallback);
  check(pages == fallback || (pages.starts_with("http://") && pages.ends_with("/") &&
                              pages.find_first_of(" \r\n/?#@", 7) == pages.size() - 1));
  const EndpointReply reply = endpoint.answer(query, pages);
  check(reply.status == 200 || reply.status == 400);
  if (reply.status == 200) {
    const auto list = nlohmann::json::parse(reply.body, nullptr, false);
    check(list.is_array() && list.size() <= 1);
  }
}

void checkPage(std::string_view name) {
  static const PageEndpoint endpoint{PageFolder(dataFolder())};
  const EndpointReply reply = endpoint.answer(name);
  check(reply.status == 200 || reply.status == 404);
  check((reply.status == 200) == (name == "a.html"));
}

void checkRequestHead(std::string_view bytes) {
  const HttpRequest request = HttpRequest::read(bytes);
  switch (request.parse) {
    case HttpRequest::Parse::Complete:
      check(request.length > 0 && request.length <= bytes.size());
      check(!request.method.empty() && !request.target.empty());
      check(request.path.size() <= request.target.size());
      break;
    case HttpRequest::Parse::Incomplete:
      check(bytes.size() <= HttpRequest::kMaxHeadBytes + HttpRequest::kMaxBodyBytes + 4);
      break;
    case HttpRequest::Parse::Bad:
      check(request.status == 400 || request.status == 413 || request.status == 431 ||
            request.status == 501);
      check(!request.keepAlive);
      break;
  }
}

}  // namespace

// The input: the request target, a line end, then the Host header's value; read whole, it is
// also the bytes a connection sent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string_view target = input.substr(0, lineEnd);
  const std::string_view host =
      lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
  checkRequestHead(input);
  const QueryParams query = parseQuery(target);
  for (const auto& [name, value] : query) {
    check(name.find('&') == std::string::npos || target.find('%') != std::string_view::npos);
  }
  checkAppData(query);
  checkCampaigns(query, host);
  const std::string_view path = target.substr(0, target.find('?'));
  if (path.size() > 1 && path.front() == '/' && path.find('/', 1) == std::string_view::npos) {
    checkPage(path.substr(1));
  }
  return 0;
}
