#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace orb {

// Loaded assets of one kind, shared by every caller. Remembered both by the path a caller
// asked for and by the file it named, so "Sprites/a" and "Sprites/a.png" share one record.
template <class T>
class AssetCache {
 public:
  using Pointer = std::shared_ptr<const T>;

  Pointer forRequest(const std::string& request) const { return find(byRequest_, request); }
  Pointer forFile(const std::filesystem::path& file) const { return find(byFile_, file); }

  Pointer keep(const std::string& request, const std::filesystem::path& file, Pointer asset) {
    byFile_.emplace(file, asset);
    byRequest_.emplace(request, asset);
    return asset;
  }

 private:
  template <class Map, class Key>
  static Pointer find(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
  }

  std::map<std::string, Pointer, std::less<>> byRequest_;
  std::map<std::filesystem::path, Pointer> byFile_;
};

}  // namespace orb
