#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orb::server {

// The static pages kept as files: ROOT/pages/NAME, served as "/NAME" — the house-ad pages of the
// campaigns, the default pages and the policy pages, with the scripts and pictures they use.
// Only plain names are served (see isPageName), so no request reaches a file outside the folder.
// Files are read on every request. Safe to use from several threads at once.
class PageFolder {
 public:
  enum class Lookup {
    Found,    // `body` and `contentType` hold the page
    Missing,  // a plain name without a readable file
    Refused,  // not a plain name
  };

  struct Page {
    Lookup lookup = Lookup::Refused;
    std::string body;
    std::string contentType;
  };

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
};

}  // namespace orb::server
