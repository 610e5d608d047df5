#include "platform/assets/Resources.h"

#include <sys/stat.h>

#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "platform/core/Log.h"
#include "tests/platform/assets/WavBytes.h"
#include "tests/support/TempFolder.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    writePicture("Sprites/1_estrellas.png", 3, 2);
    writePicture("Sprites/UI/fig_1.jpg", 5, 4);
    writeFile("Sprites/broken.png", "not a picture");
    writeFile("Sounds/acClick.wav", test::pcmWav(22050, 1, 16, 11025));
    writeFile("Sounds/noise.wav", "RIFF....AVI ");
    writeFile("Fonts/Main.otf", "OTTO");
    writeFile("Prefabs/Levels/Labyrinth7.maze", "#####\n#S.R#\n#####\n");
    writeFile("Data/catalogue.json", "{\"levels\": []}");
    writeFile("Data/raw", "no extension");
    writeFile("Data/empty.txt", "");
    std::ofstream(root_.path() / "secret.txt") << "outside the assets folder";
  }

  void writeFile(const std::string& relative, const std::string& bytes) {
    fs::path file = assets_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  void writePicture(const std::string& relative, int width, int height) {
    fs::path file = assets_ / relative;
    fs::create_directories(file.parent_path());
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3), 200);
    int ok = file.extension() == ".png"
                 ? stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3)
                 : stbi_write_jpg(file.c_str(), width, height, 3, pixels.data(), 90);
    ASSERT_NE(ok, 0) << file;
  }

  test::TempFolder root_;
  fs::path assets_ = root_.path() / "assets";
  Resources resources_{assets_, root_.path() / "data"};
};

TEST_F(ResourcesTest, SpriteLoadsWithOrWithoutExtensionAsOneSharedRecord) {
  auto sprite = resources_.loadSprite("Sprites/1_estrellas");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "1_estrellas");
  EXPECT_EQ(sprite->width, 3);
  EXPECT_EQ(sprite->height, 2);
  EXPECT_EQ(sprite->path, assets_ / "Sprites/1_estrellas.png");
  EXPECT_EQ(resources_.loadSprite("Sprites/1_estrellas"), sprite);
  EXPECT_EQ(resources_.loadSprite("Sprites/1_estrellas.png"), sprite);
}

TEST_F(ResourcesTest, JpegIsFoundAfterPng) {
  auto sprite = resources_.loadSprite("Sprites/UI/fig_1");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 5);
  EXPECT_EQ(sprite->height, 4);
}

TEST_F(ResourcesTest, SpriteByNameSearchesEverySubfolderOfSprites) {
  auto nested = resources_.loadSpriteByName("fig_1");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested, resources_.loadSprite("Sprites/UI/fig_1"));
  auto direct = resources_.loadSpriteByName("1_estrellas");
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(direct, resources_.loadSprite("Sprites/1_estrellas"));
}

TEST_F(ResourcesTest, SpriteNameNotFoundGivesNullAndOneWarning) {
  EXPECT_EQ(resources_.loadSpriteByName("fig_9"), nullptr);
  EXPECT_EQ(resources_.loadSpriteByName("fig_9"), nullptr);
  EXPECT_EQ(Log::count("fig_9"), 1u);
}

TEST_F(ResourcesTest, AudioClipDurationComesFromTheWavHeader) {
  auto clip = resources_.loadAudioClip("Sounds/acClick");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "acClick");
  EXPECT_EQ(clip->durationSeconds, 0.5);
}

TEST_F(ResourcesTest, TextIsReadWholeWhateverItsKnownExtension) {
  auto maze = resources_.loadText("Prefabs/Levels/Labyrinth7");
  ASSERT_NE(maze, nullptr);
  EXPECT_EQ(maze->name, "Labyrinth7");
  EXPECT_EQ(maze->text, "#####\n#S.R#\n#####\n");
  ASSERT_NE(resources_.loadText("Data/catalogue"), nullptr);
  EXPECT_EQ(resources_.loadText("Data/catalogue")->text, "{\"levels\": []}");
  ASSERT_NE(resources_.loadText("Data/raw"), nullptr);
  EXPECT_EQ(resources_.loadText("Data/raw")->text, "no extension");
  ASSERT_NE(resources_.loadText("Data/empty"), nullptr);
  EXPECT_EQ(resources_.loadText("Data/empty")->text, "");
}

TEST_F(ResourcesTest, AFolderWhereATextShouldBeIsNoTextAndNoCrash) {
  fs::create_directories(assets_ / "Prefabs/Levels/Labyrinth8.maze");
  EXPECT_EQ(resources_.loadText("Prefabs/Levels/Labyrinth8"), nullptr);
  EXPECT_EQ(readTextAsset(assets_ / "Prefabs/Levels/Labyrinth8.maze"), std::nullopt);
}

TEST_F(ResourcesTest, FontIsFoundByEitherExtension) {
  auto font = resources_.loadFont("Fonts/Main");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->path, assets_ / "Fonts/Main.otf");
}

TEST_F(ResourcesTest, EachKindTriesOnlyItsOwnExtensions) {
  EXPECT_EQ(resources_.loadText("Sprites/1_estrellas"), nullptr);
  EXPECT_EQ(resources_.loadSprite("Prefabs/Levels/Labyrinth7"), nullptr);
}

TEST_F(ResourcesTest, MissingAssetGivesNullAndOneWarningPerPath) {
  EXPECT_EQ(resources_.loadSprite("Sprites/nope"), nullptr);
  EXPECT_EQ(resources_.loadSprite("Sprites/nope"), nullptr);
  EXPECT_EQ(resources_.loadAudioClip("Sounds/nope"), nullptr);
  EXPECT_EQ(Log::count("Sprites/nope"), 1u);
  EXPECT_EQ(Log::count("Sounds/nope"), 1u);
}

TEST_F(ResourcesTest, FileThatCannotBeReadAsItsKindGivesNullAndOneWarning) {
  EXPECT_EQ(resources_.loadSprite("Sprites/broken"), nullptr);
  EXPECT_EQ(resources_.loadSprite("Sprites/broken"), nullptr);
  EXPECT_EQ(resources_.loadAudioClip("Sounds/noise"), nullptr);
  EXPECT_EQ(Log::count("cannot read the sprite"), 1u);
  EXPECT_EQ(Log::count("cannot read the audio clip"), 1u);
}

class ResourcesRefuse : public ResourcesTest, public testing::WithParamInterface<const char*> {};

TEST_P(ResourcesRefuse, PathsLeavingTheAssetsFolderAreRefusedAndLogged) {
  EXPECT_EQ(resources_.loadText(GetParam()), nullptr);
  EXPECT_TRUE(Log::contains("refused the text path")) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Escapes, ResourcesRefuse,
                         testing::Values("../secret", "../secret.txt", "Data/../../secret",
                                         "Data/../catalogue", "..", "/etc/hostname"));

TEST_F(ResourcesTest, DataFolderIsCreatedOwnerOnlyOnFirstUse) {
  fs::path data = root_.path() / "data";
  EXPECT_FALSE(fs::exists(data));
  EXPECT_EQ(resources_.dataFolder(), data);
  struct stat info {};
  ASSERT_EQ(::stat(data.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(resources_.assetsFolder(), assets_);
}

TEST_F(ResourcesTest, DataFolderThatCannotBeCreatedIsLoggedOnce) {
  std::ofstream(root_.path() / "plain-file") << "x";
  Resources blocked(assets_, root_.path() / "plain-file" / "data");
  blocked.dataFolder();
  blocked.dataFolder();
  EXPECT_EQ(Log::count("cannot create the data folder"), 1u);
}

}  // namespace
}  // namespace orb
