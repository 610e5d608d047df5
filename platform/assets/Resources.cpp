/*
 * Turns asset paths into shared loaded objects and settles where the data folder is. The typed
 * loaders all go through load, which tries the cache by request, resolves the path with locate,
 * tries the cache by file, and then reads and keeps the asset. Failed loads are not cached, so a
 * later request looks again, though its warning is logged once. Sprites can also be asked for by
 * bare name, which searchSprites turns into a path for loadSprite.
 */
#include "platform/assets/Resources.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAppFolder = "orbwright";
constexpr std::string_view kSpritesFolder = "Sprites";
// In each of these lists the order matters: locate tries the extensions from first to last, so a
// ".png" wins over a ".jpg" beside it.
constexpr std::array<std::string_view, 2> kSpriteExtensions = {".png", ".jpg"};
constexpr std::array<std::string_view, 2> kAudioExtensions = {".wav", ".ogg"};
constexpr std::array<std::string_view, 2> kFontExtensions = {".ttf", ".otf"};
constexpr std::array<std::string_view, 4> kTextExtensions = {".txt", ".json", ".html", ".maze"};

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The strings of `entry` live in `buffer`, so the folder is copied into the returned string before
// the buffer goes. A failed lookup gives an empty string.
std::string homeFromUserDatabase() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return {};
  }
  return found->pw_dir;
}

// Joining an absolute path to a root would discard the root, so it is refused. Whole components
// are compared: "a..b" passes, while "a/../b" is refused even though it would stay inside.
bool leavesFolder(const fs::path& relative) {
  return relative.has_root_path() || std::any_of(relative.begin(), relative.end(),
                                                 [](const fs::path& part) { return part == ".."; });
}

// The error_code form returns false for an unreachable file instead of throwing.
bool isRegularFile(const fs::path& file) {
  std::error_code ignored;
  return fs::is_regular_file(file, ignored);
}

// A full file name matches whatever its extension; a bare stem needs a sprite extension in lower
// case. "hero" matches "hero.png" but neither "hero.txt" nor "hero.PNG".
bool isSpriteFile(const fs::path& file, std::string_view name) {
  if (file.filename() == name) {
    return true;
  }
  std::string extension = file.extension().string();
  return file.stem() == name && std::find(kSpriteExtensions.begin(), kSpriteExtensions.end(),
                                          extension) != kSpriteExtensions.end();
}

}  // namespace

Resources::Resources(fs::path assetsFolder, fs::path dataFolder, fs::path builtAssetsFolder)
    : assetsFolder_(std::move(assetsFolder)), dataFolder_(std::move(dataFolder)) {
  // The assets folder goes first, so its sprites hide those of the same path in the built folder.
  spriteRoots_.push_back(assetsFolder_);
  if (!builtAssetsFolder.empty()) {
    spriteRoots_.push_back(std::move(builtAssetsFolder));
  }
}

fs::path Resources::defaultBuiltAssetsFolder() {
#ifdef ORB_BUILT_ASSETS_DIR
  return ORB_BUILT_ASSETS_DIR;
#else
  return {};
#endif
}

fs::path Resources::defaultDataFolder(const Settings& settings) {
  std::string configured = settings.getString("dataFolder");
  // A configured folder is used exactly as given, without kAppFolder added.
  if (!configured.empty()) {
    return configured;
  }
  // Relative XDG paths are invalid by the XDG base directory rules and must be ignored.
  fs::path xdg = environment("XDG_DATA_HOME");
  // An unset variable gives an empty path, which is not absolute and so falls through to the home
  // folder.
  if (xdg.is_absolute()) {
    return xdg / kAppFolder;
  }
  std::string home = environment("HOME");
  if (home.empty()) {
    home = homeFromUserDatabase();
  }
  return fs::path(home) / ".local" / "share" / kAppFolder;
}

// Creates the folder on first use. Success is remembered, while failure is tried again on each
// call and logged once; the path is returned either way, so callers must handle failing file
// operations themselves.
const fs::path& Resources::dataFolder() const {
  if (dataFolderReady_) {
    return dataFolder_;
  }
  std::error_code ignored;
  fs::create_directories(dataFolder_.parent_path(), ignored);
  // Owner-only from the start: it holds the device id and the player's preferences.
  ::mkdir(dataFolder_.c_str(), 0700);
  // The result of mkdir is not needed, because this check also accepts a folder that already
  // existed, whose permissions are left as they were.
  dataFolderReady_ = fs::is_directory(dataFolder_, ignored);
  if (!dataFolderReady_ && !dataFolderFailureLogged_) {
    dataFolderFailureLogged_ = true;
    Log::error("Resources: cannot create the data folder " + dataFolder_.string());
  }
  return dataFolder_;
}

std::shared_ptr<const Sprite> Resources::loadSprite(std::string_view path) {
  return load(sprites_, "sprite", path, spriteRoots_, kSpriteExtensions, readSprite);
}

std::shared_ptr<const Sprite> Resources::loadSpriteByName(std::string_view name) {
  auto it = spriteNames_.find(name);
  if (it == spriteNames_.end()) {
    // A miss is remembered as an empty string, so the folders are not walked again for that name,
    // even if such a file appears later.
    it = spriteNames_.emplace(std::string(name), searchSprites(name).value_or(std::string())).first;
  }
  if (it->second.empty()) {
    warnOnce("sprite name:" + it->first, "Resources: no sprite named \"" + it->first + "\" under " +
                                             std::string(kSpritesFolder));
    return nullptr;
  }
  return loadSprite(it->second);
}

std::shared_ptr<const AudioClip> Resources::loadAudioClip(std::string_view path) {
  return load(audioClips_, "audio clip", path, assetRoots(), kAudioExtensions, readAudioClip);
}

std::shared_ptr<const Font> Resources::loadFont(std::string_view path) {
  return load(fonts_, "font", path, assetRoots(), kFontExtensions, readFont);
}

std::shared_ptr<const TextAsset> Resources::loadText(std::string_view path) {
  return load(texts_, "text", path, assetRoots(), kTextExtensions, readTextAsset);
}

template <class T, class Read>
std::shared_ptr<const T> Resources::load(AssetCache<T>& cache, std::string_view kind,
                                         std::string_view path, Roots roots, Extensions extensions,
                                         Read read) {
  std::string request(path);
  if (auto kept = cache.forRequest(request)) {
    return kept;
  }
  std::string what(kind);
  // The kind is part of the key, so the same path missing as a sprite and as a text gives two
  // warnings.
  std::string key = what + ":" + request;
  fs::path file;
  Lookup lookup = locate(path, roots, extensions, file);
  if (lookup == Lookup::Refused) {
    warnOnce(key, "Resources: refused the " + what + " path \"" + request +
                      "\": it leaves the assets folder");
    return nullptr;
  }
  if (lookup == Lookup::Missing) {
    warnOnce(key, "Resources: no " + what + " at \"" + request + "\"");
    return nullptr;
  }
  // Another spelling of the path may have loaded this file already; the request is then linked to
  // the same object, and the file is not read twice.
  if (auto same = cache.forFile(file)) {
    return cache.keep(request, file, same);
  }
  std::optional<T> asset = read(file);
  if (!asset) {
    warnOnce(key, "Resources: cannot read the " + what + " " + file.string());
    return nullptr;
  }
  return cache.keep(request, file, std::make_shared<const T>(std::move(*asset)));
}

// Writes `file` when it returns Found and leaves it alone otherwise. Each root is tried fully
// before the next, so "Sprites/a" finds "a.jpg" in the first root before "a.png" in the second.
Resources::Lookup Resources::locate(std::string_view path, Roots roots, Extensions extensions,
                                    fs::path& file) const {
  if (path.empty()) {
    return Lookup::Missing;
  }
  fs::path relative(path);
  // System calls end a path at a null character, so the file opened would not be the one named
  // here.
  if (path.find('\0') != std::string_view::npos || leavesFolder(relative)) {
    return Lookup::Refused;
  }
  for (const fs::path& root : roots) {
    fs::path exact = root / relative;
    if (isRegularFile(exact)) {
      file = exact;
      return Lookup::Found;
    }
    for (std::string_view extension : extensions) {
      fs::path candidate = exact;
      // Appends to the name instead of replacing its extension: "a.b" is tried as "a.b.png".
      candidate += extension;
      if (isRegularFile(candidate)) {
        file = candidate;
        return Lookup::Found;
      }
    }
  }
  return Lookup::Missing;
}

// Searches one root completely, directly under the sprites folder and then in its subfolders,
// before going to the next. A nested sprite in the first root therefore wins over a direct one in
// the second.
std::optional<std::string> Resources::searchSprites(std::string_view name) const {
  const std::string direct = std::string(kSpritesFolder) + "/" + std::string(name);
  for (const fs::path& root : spriteRoots_) {
    fs::path file;
    if (locate(direct, Roots{&root, 1}, kSpriteExtensions, file) == Lookup::Found) {
      return direct;
    }
    if (std::optional<std::string> found = searchFolder(root, name)) {
      return found;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::searchFolder(const fs::path& root, std::string_view name) {
  std::optional<std::string> best;
  std::error_code error;
  fs::recursive_directory_iterator it(root / kSpritesFolder,
                                      fs::directory_options::skip_permission_denied, error);
  // A missing folder sets `error` at construction and the loop does not run. An error while
  // stepping ends the walk with the best match so far.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error) || !isSpriteFile(it->path(), name)) {
      continue;
    }
    // The path is relative to the root and still begins with the sprites folder, which is the form
    // loadSprite expects.
    std::string relative = it->path().lexically_relative(root).generic_string();
    // Directory order is unspecified, so the smallest path is taken to make the choice repeatable:
    // "Sprites/a/x.png" wins over "Sprites/b/x.png".
    if (!best || relative < *best) {
      best = std::move(relative);
    }
  }
  return best;
}

void Resources::warnOnce(const std::string& key, const std::string& text) {
  if (warned_.insert(key).second) {
    Log::warning(text);
  }
}

}  // namespace orb
