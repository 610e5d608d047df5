// Every asset the game names is there: a whole run of the built game logs no missing or
// unreadable sprite, font or sound, and every clip the sound manager plays is a file of the
// assets that plays the way its kind needs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "shell/SoundManager.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// How the game's loaders say that an asset is missing or cannot be read.
const std::vector<std::string> kMissingAssetWords = {
    "Resources: no ",          "Resources: refused ",
    "Resources: cannot read ", "UI: cannot load the sprite",
    "sound: cannot ",
};

// The lines of `log` that report a missing or unreadable asset.
std::vector<std::string> missingAssets(const std::string& log) {
  std::vector<std::string> missing;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    for (const std::string& words : kMissingAssetWords) {
      if (line.find(words) != std::string::npos) {
        missing.push_back(line);
        break;
      }
    }
  }
  return missing;
}

TEST(AssetsCompleteTest, TheWholeHeadlessJourneyLogsNoMissingAsset) {
  TempFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  ChildProcess game(ORB_GAME_BINARY, folder.path(),
                    {"--headless", "--autoplay", "--data", data.string()});
  ASSERT_EQ(game.wait(), 0) << game.errors();
  ASSERT_THAT(game.output(), HasSubstr("journey: complete")) << game.output();
  EXPECT_THAT(missingAssets(readFile(data / "orbwright.log")), IsEmpty());
}

TEST(AssetsCompleteTest, EveryClipOfTheSoundManagerIsAFileItsVoiceCanPlay) {
  TempFolder folder;
  Resources resources(ORB_ASSETS_DIR, folder.path());
  for (const SoundClipFile& file : kSoundClips) {
    SCOPED_TRACE(file.name);
    const auto clip = resources.loadAudioClip(std::string("Sounds/") + file.name);
    ASSERT_TRUE(clip);
    const bool music =
        file.clip == &SoundManager::acMainMenuMusic || file.clip == &SoundManager::acGamePlayMusic;
    if (music) {
      // Streamed and looped: long enough not to tire by repeating.
      EXPECT_EQ(clip->path.extension(), ".ogg");
      EXPECT_GE(clip->durationSeconds, 20);
      EXPECT_LE(clip->durationSeconds, 40);
    } else {
      // An Ogg clip would stream in the music's place and stop it.
      EXPECT_EQ(clip->path.extension(), ".wav");
      EXPECT_GT(clip->durationSeconds, 0);
      EXPECT_LT(clip->durationSeconds, 4) << "the jingles hold the music while they sound";
    }
  }
}

}  // namespace
}  // namespace orb::test
