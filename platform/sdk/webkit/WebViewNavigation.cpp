/*
 * Sorts an address by its scheme and, for files, by where the path really leads. destinationOf
 * settles web addresses by scheme alone; a file address goes through localPath to become a path,
 * then through inside to be compared with the data folder. An address that fails to parse or
 * resolve ends as Elsewhere.
 */
#include "platform/sdk/webkit/WebViewNavigation.h"

#include <glib.h>

#include <memory>
#include <optional>
#include <string>

namespace orb {
namespace {

// GLib's own reading of a "file:" address (escapes decoded, escaped slashes or NULs refused);
// std::nullopt when it is not an address of this machine's files.
std::optional<std::filesystem::path> localPath(std::string_view url) {
  const std::string address(url.substr(0, url.find_first_of("?#")));
  GError* error = nullptr;
  char* host = nullptr;
  std::unique_ptr<char, decltype(&g_free)> path(g_filename_from_uri(address.c_str(), &host, &error),
                                                g_free);
  // Worked out before g_free, since it reads `host`.
  const bool local = host == nullptr || std::string_view(host) == "localhost";
  g_free(host);
  if (error != nullptr) {
    g_error_free(error);
    return std::nullopt;
  }
  return local ? std::optional<std::filesystem::path>(path.get()) : std::nullopt;
}

// Both paths are resolved first, so ".." and symbolic links count by their target. With the folder
// /data, /data/a/b gives "a/b" and is inside; /data/../etc gives "../etc" and is not. /database
// gives "../database", though it shares the prefix as text. The folder itself gives "." and is
// refused.
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
  if (ec) {
    return false;
  }
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
  if (ec) {
    return false;
  }
  const std::filesystem::path relative = file.lexically_relative(root);
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

WebViewDestination destinationOf(std::string_view url, const std::filesystem::path& dataFolder) {
  const std::string address(url);
  std::unique_ptr<char, decltype(&g_free)> scheme(g_uri_parse_scheme(address.c_str()), g_free);
  if (scheme == nullptr) {
    return WebViewDestination::Elsewhere;
  }
  // Schemes ignore case, so "HTTPS:" has to count as Web too.
  const std::string lower(
      std::unique_ptr<char, decltype(&g_free)>(g_ascii_strdown(scheme.get(), -1), g_free).get());
  if (lower == "http" || lower == "https") {
    return WebViewDestination::Web;
  }
  if (lower != "file" || dataFolder.empty()) {
    return WebViewDestination::Elsewhere;
  }
  const std::optional<std::filesystem::path> path = localPath(url);
  return path && inside(*path, dataFolder) ? WebViewDestination::DataFile
                                           : WebViewDestination::Elsewhere;
}

}  // namespace orb
