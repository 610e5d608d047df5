#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/FileCache.h"

namespace orb::server {

// The static pages kept as files: ROOT/pages/NAME, served as "/NAME" — the house-ad pages of the
// campaigns, the default pages and the policy pages, with the scripts and pictures they use.
// Only plain names are served (see isPageName), and only plain files (see PlainFile), so no
// request reaches a file outside the folder. A page is read once per version of its file and
// kept in memory, shared by the requests that send it; pages larger than kMaxBytes are not
// served. Safe to use from several threads at once.
class PageFolder {
 public:
  enum class Lookup {
    Found,     // `body` and `contentType` hold the page
    Missing,   // a plain name without a plain file
    Refused,   // not a plain name
    Unusable,  // a plain file too large or unreadable; `problem` says which and why
  };

  struct Page {
    Lookup lookup = Lookup::Refused;
    std::shared_ptr<const std::string> body;  // set when found
    std::string contentType;
    std::string problem;  // "pages/NAME: REASON"
  };

  static constexpr std::size_t kMaxBytes = 32u << 20;

  explicit PageFolder(std::filesystem::path root);

  Page read(std::string_view name) const;
  std::filesystem::path folder() const;

  // A name the folder may serve: 1 to 128 characters of letters, digits, ".", "_" and "-",
  // beginning with a letter or digit, without "..", and ending in ".html", ".js", ".css",
  // ".jpg" or ".png". Separators, escapes, blanks and hidden files are therefore never names.
  static bool isPageName(std::string_view name);
  // The content type sent for a page name, from its extension.
  static std::string contentTypeOf(std::string_view name);

 private:
  std::filesystem::path root_;
  // std::nullopt for a file that could not be read.
  using Kept = std::optional<std::string>;
  std::shared_ptr<FileCache<Kept>> cache_ = std::make_shared<FileCache<Kept>>();
};

}  // namespace orb::server
