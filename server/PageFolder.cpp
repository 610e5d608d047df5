/*
 * Maps a page name to its bytes and content type. The name is checked first, then the file's
 * current stamp is looked up in the cache, and only when that finds nothing is the file opened,
 * measured and read through the cache. Copies of a folder share one cache, since it is held by a
 * shared pointer.
 */
#include "server/PageFolder.h"

#include "server/PlainFile.h"

#include <array>
#include <cctype>
#include <utility>

namespace orb::server {
namespace {

struct Kind {
  std::string_view extension;
  std::string_view contentType;
};

constexpr std::array<Kind, 5> kKinds{{{".html", "text/html; charset=utf-8"},
                                      {".js", "text/javascript; charset=utf-8"},
                                      {".css", "text/css; charset=utf-8"},
                                      {".jpg", "image/jpeg"},
                                      {".png", "image/png"}}};

constexpr std::size_t kLongestName = 128;

bool nameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
}

const Kind* kindOf(std::string_view name) {
  for (const Kind& kind : kKinds) {
    // The name must be longer than the extension, so ".png" alone has no kind. Case counts:
    // "a.PNG" has none either.
    if (name.size() > kind.extension.size() && name.ends_with(kind.extension)) {
      return &kind;
    }
  }
  return nullptr;
}

}  // namespace

PageFolder::PageFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path PageFolder::folder() const {
  return root_ / "pages";
}

bool PageFolder::isPageName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName ||
      !std::isalnum(static_cast<unsigned char>(name.front())) ||
      name.find("..") != std::string_view::npos) {
    return false;
  }
  for (char c : name) {
    if (!nameCharacter(c)) {
      return false;
    }
  }
  return kindOf(name) != nullptr;
}

std::string PageFolder::contentTypeOf(std::string_view name) {
  const Kind* kind = kindOf(name);
  return kind == nullptr ? "application/octet-stream" : std::string(kind->contentType);
}

PageFolder::Page PageFolder::read(std::string_view name) const {
  // Checked before the name becomes part of a path or a cache label.
  if (!isPageName(name)) {
    return {Lookup::Refused, {}, {}, {}};
  }
  const std::string label = "pages/" + std::string(name);
  std::shared_ptr<const Kept> kept = cache_->find(label, PlainFile::look(root_, "pages", name));
  if (!kept) {
    const PlainFile file(root_, "pages", name);
    if (file.status() != PlainFile::Status::Open) {
      return {Lookup::Missing, {}, {}, {}};
    }
    // Checked ahead of the read, which would report an oversized file only as std::nullopt, so the
    // problem can name the limit. A file of exactly kMaxBytes is still served.
    if (static_cast<std::size_t>(file.stamp().size) > kMaxBytes) {
      return {Lookup::Unusable,
              {},
              {},
              label + ": larger than " + std::to_string(kMaxBytes) + " bytes"};
    }
    kept = cache_->get(label, file, [](const PlainFile& f) { return f.read(kMaxBytes); });
  }
  // A null `kept` meant nothing was cached; here it points at an optional, and an empty one
  // records a failed read.
  if (!*kept) {
    return {Lookup::Unusable, {}, {}, label + ": cannot be read"};
  }
  // Shares the kept page: the body lives as long as any request still sends it.
  return {
      Lookup::Found, std::shared_ptr<const std::string>(kept, &**kept), contentTypeOf(name), {}};
}

}  // namespace orb::server
