#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/Font.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"

namespace orb {

// The game's files: the read-only assets folder, loaded by asset path, and the writable data
// folder. Installed as Service<Resources> by the host; main thread only.
//
// An asset path is relative to the assets folder and usually has no extension
// ("Sprites/1_estrellas", "Prefabs/Levels/Labyrinth7"): the exact name is tried first, then the
// name with each extension of its kind in turn. Paths that are absolute or contain ".." are
// refused, so content can never reach files outside the assets folder. Every asset is read once
// and then shared; a missing, unreadable or refused asset gives nullptr and one warning per path.
//
// Sprites are looked for in the assets folder first, then in the built assets folder, where the
// build writes the pictures it rasterises (its "Sprites/" mirrors the assets folder's).
class Resources {
 public:
  Resources(std::filesystem::path assetsFolder, std::filesystem::path dataFolder,
            std::filesystem::path builtAssetsFolder = defaultBuiltAssetsFolder());

  // The folder this build writes its rasterised sprites to; empty when it has none.
  static std::filesystem::path defaultBuiltAssetsFolder();

  // The data folder when none is given on the command line: the setting "dataFolder" when set,
  // else $XDG_DATA_HOME/orbwright (an absolute XDG_DATA_HOME only), else
  // $HOME/.local/share/orbwright, with the user database's home directory standing in for an
  // unset HOME.
  static std::filesystem::path defaultDataFolder(const Settings& settings);

  const std::filesystem::path& assetsFolder() const { return assetsFolder_; }
  // The writable folder for preferences, logs and the device id; created (owner-only) on the
  // first call that finds it missing. Creation failure is logged once; the path is returned.
  const std::filesystem::path& dataFolder() const;

  // A PNG or JPEG picture (".png", ".jpg").
  std::shared_ptr<const Sprite> loadSprite(std::string_view path);
  // A picture by file name alone, anywhere under "Sprites/" ("fig_1"). When several match, the
  // first in path order wins, the assets folder before the built one. A name not found is
  // remembered and not searched for again.
  std::shared_ptr<const Sprite> loadSpriteByName(std::string_view name);
  // A sound: WAV (".wav") or Ogg Vorbis (".ogg"), tried in that order.
  std::shared_ptr<const AudioClip> loadAudioClip(std::string_view path);
  // A font (".ttf", ".otf").
  std::shared_ptr<const Font> loadFont(std::string_view path);
  // A text file (".txt", ".json", ".html", ".maze").
  std::shared_ptr<const TextAsset> loadText(std::string_view path);

 private:
  using Extensions = std::span<const std::string_view>;
  using Roots = std::span<const std::filesystem::path>;
  enum class Lookup { Found, Missing, Refused };

  template <class T, class Read>
  std::shared_ptr<const T> load(AssetCache<T>& cache, std::string_view kind, std::string_view path,
                                Roots roots, Extensions extensions, Read read);
  Lookup locate(std::string_view path, Roots roots, Extensions extensions,
                std::filesystem::path& file) const;
  Roots assetRoots() const { return {spriteRoots_.data(), 1}; }
  // The asset path of the sprite `name`: in each root in turn, "Sprites/<name>" itself, else the
  // first match under its "Sprites/".
  std::optional<std::string> searchSprites(std::string_view name) const;
  static std::optional<std::string> searchFolder(const std::filesystem::path& root,
                                                 std::string_view name);
  void warnOnce(const std::string& key, const std::string& text);

  std::filesystem::path assetsFolder_;
  std::filesystem::path dataFolder_;
  // The assets folder, then the built assets folder when there is one.
  std::vector<std::filesystem::path> spriteRoots_;
  mutable bool dataFolderReady_ = false;
  mutable bool dataFolderFailureLogged_ = false;
  AssetCache<Sprite> sprites_;
  AssetCache<AudioClip> audioClips_;
  AssetCache<Font> fonts_;
  AssetCache<TextAsset> texts_;
  // Name → asset path found under "Sprites/" (empty when there is none).
  std::map<std::string, std::string, std::less<>> spriteNames_;
  std::set<std::string> warned_;
};

}  // namespace orb
