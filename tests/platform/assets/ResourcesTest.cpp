/*
 * Checks how Resources turns asset paths and names into loaded records, using real files in a
 * temporary folder. SetUp fills an assets folder with small pictures, sounds, texts and a font,
 * while tests add files to a second, built folder where they need one. The checks cover search
 * order, shared records, refused paths, slice borders and the data folder. Many of them compare
 * pointers to prove that one record is shared, or count log entries to prove that a repeated
 * failure is reported once.
 */
#include "platform/assets/Resources.h"

#include <sys/stat.h>

#include <fstream>
#include <ostream>
#include <string>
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
    // 11025 frames at 22050 Hz make a clip of exactly 0.5 s.
    writeFile("Sounds/acClick.wav", test::pcmWav(22050, 1, 16, 11025));
    // Begins like a WAV file but names another form type, so it is found by path and then fails to
    // be read as audio.
    writeFile("Sounds/noise.wav", "RIFF....AVI ");
    writeFile("Fonts/Main.otf", "OTTO");
    writeFile("Prefabs/Levels/Labyrinth7.maze", "#####\n#S.R#\n#####\n");
    writeFile("Data/catalogue.json", "{\"levels\": []}");
    writeFile("Data/raw", "no extension");
    writeFile("Data/empty.txt", "");
    // Really exists beside the assets folder, where "../secret.txt" would lead, so a null result
    // for that path cannot be explained by an absent file.
    std::ofstream(root_.path() / "secret.txt") << "outside the assets folder";
  }

  void writeFile(const std::string& relative, const std::string& bytes) {
    writeFileIn(assets_, relative, bytes);
  }
  static void writeFileIn(const fs::path& root, const std::string& relative,
                          const std::string& bytes) {
    fs::path file = root / relative;
    fs::create_directories(file.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before anything loads it. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  void writePicture(const std::string& relative, int width, int height) {
    writePictureIn(assets_, relative, width, height);
  }
  static void writePictureIn(const fs::path& root, const std::string& relative, int width,
                             int height) {
    fs::path file = root / relative;
    fs::create_directories(file.parent_path());
    // Three bytes per pixel, all of the same value; the tests look at size and path, not at
    // colour.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3), 200);
    // The last argument differs in meaning: for PNG it is the number of bytes per row, for JPEG
    // the quality.
    int ok = file.extension() == ".png"
                 ? stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3)
                 : stbi_write_jpg(file.c_str(), width, height, 3, pixels.data(), 90);
    // On failure this returns from the helper only; the calling test goes on.
    ASSERT_NE(ok, 0) << file;
  }

  // Must stay the first member: the paths below and resources_ are initialised from it in
  // declaration order, and it is destroyed after them.
  test::TempFolder root_;
  fs::path assets_ = root_.path() / "assets";
  // Where the build would write its rasterised sprites; its own, so that the real build's
  // pictures never answer for the test's.
  fs::path built_ = root_.path() / "built";
  // Naming the data folder does not create it; that happens when dataFolder() is first called.
  Resources resources_{assets_, root_.path() / "data", built_};
};

TEST_F(ResourcesTest, SpriteLoadsWithOrWithoutExtensionAsOneSharedRecord) {
  auto sprite = resources_.loadSprite("Sprites/1_estrellas");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "1_estrellas");
  EXPECT_EQ(sprite->width, 3);
  EXPECT_EQ(sprite->height, 2);
  EXPECT_EQ(sprite->path, assets_ / "Sprites/1_estrellas.png");
  EXPECT_EQ(resources_.loadSprite("Sprites/1_estrellas"), sprite);
  // The path with its extension leads to the same record as the one without, not to a second copy.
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
  // The failed lookup is remembered, so the second call returns null without another warning.
  EXPECT_EQ(Log::count("fig_9"), 1u);
}

TEST_F(ResourcesTest, SpriteOnlyInTheBuiltFolderIsFoundByPathAndByName) {
  writePictureIn(built_, "Sprites/UI/button.png", 6, 4);
  auto byPath = resources_.loadSprite("Sprites/UI/button");
  ASSERT_NE(byPath, nullptr);
  EXPECT_EQ(byPath->path, built_ / "Sprites/UI/button.png");
  EXPECT_EQ(byPath->width, 6);
  EXPECT_EQ(resources_.loadSpriteByName("button"), byPath);
}

TEST_F(ResourcesTest, TheAssetsFolderWinsOverTheBuiltFolder) {
  writePictureIn(built_, "Sprites/1_estrellas.png", 9, 9);
  writePictureIn(built_, "Sprites/Other/fig_1.png", 9, 9);
  EXPECT_EQ(resources_.loadSprite("Sprites/1_estrellas")->path,
            assets_ / "Sprites/1_estrellas.png");
  // The built folder holds a PNG of this name and the assets folder only a JPEG. The JPEG wins, so
  // the folder order outranks the extension order, even when the subfolders differ.
  EXPECT_EQ(resources_.loadSpriteByName("fig_1")->path, assets_ / "Sprites/UI/fig_1.jpg");
}

TEST_F(ResourcesTest, OnlySpritesAreLookedForInTheBuiltFolder) {
  writeFileIn(built_, "Data/built.txt", "built");
  EXPECT_EQ(resources_.loadText("Data/built"), nullptr);
}

TEST_F(ResourcesTest, WithoutABuiltFolderOnlyTheAssetsFolderIsSearched) {
  writePictureIn(built_, "Sprites/button.png", 6, 4);
  // An empty path means that there is no built folder to search.
  Resources assetsOnly(assets_, root_.path() / "data", fs::path());
  EXPECT_EQ(assetsOnly.loadSprite("Sprites/button"), nullptr);
  EXPECT_EQ(assetsOnly.loadSpriteByName("button"), nullptr);
  EXPECT_NE(assetsOnly.loadSprite("Sprites/1_estrellas"), nullptr);
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefusedForTheBuiltFolderToo) {
  // Placed in the parent of both folders, so "../outside" would reach a real picture from either
  // one.
  writePictureIn(root_.path(), "outside.png", 2, 2);
  EXPECT_EQ(resources_.loadSprite("../outside"), nullptr);
  EXPECT_TRUE(Log::contains("refused the sprite path"));
}

TEST_F(ResourcesTest, DenserCopiesAreNotSpritesOfTheirOwnName) {
  writePictureIn(built_, "Sprites/panel.png", 4, 4);
  writePictureIn(built_, "Sprites/panel@2x.png", 8, 8);
  auto panel = resources_.loadSpriteByName("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->path, built_ / "Sprites/panel.png");
  // A width of 4 tells the plain picture from its 8-pixel "@2x" copy.
  EXPECT_EQ(panel->width, 4);
}

// One slice file and what loading the picture beside it should give. The four numbers stand for
// left, bottom, right and top, in that order. A rejected file leaves the border at its default and
// sets warned.
struct SliceCase {
  const char* name;
  const char* slice;  // the ".slice" file's text; nullptr for no file
  SpriteBorder expected;
  bool warned;

  // Found by GoogleTest through argument-dependent lookup, so a failure prints the case's name
  // instead of its raw bytes.
  friend void PrintTo(const SliceCase& c, std::ostream* out) { *out << c.name; }
};

class ResourcesSlice : public ResourcesTest, public testing::WithParamInterface<SliceCase> {};

// The picture is 10 x 8.
TEST_P(ResourcesSlice, SliceFileGivesTheBorderOrIsIgnoredWithAWarning) {
  const SliceCase& c = GetParam();
  writePictureIn(built_, "Sprites/frame.png", 10, 8);
  if (c.slice != nullptr) {
    writeFileIn(built_, "Sprites/frame.slice", c.slice);
  }
  auto sprite = resources_.loadSprite("Sprites/frame");
  // A bad slice file costs only the border; the sprite itself still loads.
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->border, c.expected);
  EXPECT_EQ(Log::count("frame.slice"), c.warned ? 1u : 0u);
  EXPECT_EQ(resources_.loadSpriteByName("frame"), sprite);
  // Loading by name returned the record already held, so the slice file's warning is not repeated.
  EXPECT_EQ(Log::count("frame.slice"), c.warned ? 1u : 0u);
}

// Opposite borders may fill the 10 x 8 picture but not exceed it. ExactlyFilling has 4 + 6 = 10
// across and 0 + 8 = 8 down and is accepted; 5 + 6 = 11 across or 4 + 5 = 9 down is rejected. The
// text must hold exactly four whole, non-negative numbers.
INSTANTIATE_TEST_SUITE_P(
    Borders, ResourcesSlice,
    testing::Values(SliceCase{"NoFile", nullptr, {}, false},
                    SliceCase{"LeftBottomRightTop", "1 2 3 4\n", {1, 2, 3, 4}, false},
                    SliceCase{"ExactlyFilling", "4 0 6 8", {4, 0, 6, 8}, false},
                    SliceCase{"Empty", "", {}, true}, SliceCase{"ThreeNumbers", "1 2 3", {}, true},
                    SliceCase{"FiveNumbers", "1 2 3 4 5", {}, true},
                    SliceCase{"Words", "left bottom right top", {}, true},
                    SliceCase{"Fractions", "1.5 2 3 4", {}, true},
                    SliceCase{"Negative", "-1 2 3 4", {}, true},
                    SliceCase{"WiderThanThePicture", "5 0 6 0", {}, true},
                    SliceCase{"TallerThanThePicture", "0 4 0 5", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleFileCase {
  const char* picture;
  int scale;
  const char* expected;
};

// Scale 1 gives the picture's own name; other scales put "@2x" or "@3x" between stem and
// extension. Only the name is computed, as none of these files is created here.
TEST(SpriteFileAtScale, NamesTheDenserCopyBesideThePicture) {
  const ScaleFileCase cases[] = {
      {"Sprites/button.png", 1, "Sprites/button.png"},
      {"Sprites/button.png", 2, "Sprites/button@2x.png"},
      {"Sprites/button.png", 3, "Sprites/button@3x.png"},
      {"/built/Sprites/Settings/sound_on_es.png", 2, "/built/Sprites/Settings/sound_on_es@2x.png"},
      {"Sprites/fig_1.jpg", 3, "Sprites/fig_1@3x.jpg"},
  };
  for (const ScaleFileCase& c : cases) {
    EXPECT_EQ(spriteFileAtScale(c.picture, c.scale), fs::path(c.expected))
        << c.picture << " at " << c.scale;
  }
}

TEST_F(ResourcesTest, AudioClipDurationComesFromTheWavHeader) {
  auto clip = resources_.loadAudioClip("Sounds/acClick");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "acClick");
  // An exact comparison works because 0.5 has an exact binary form.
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
  // An empty file is still a found text: the result is a record with empty text, not null.
  EXPECT_EQ(resources_.loadText("Data/empty")->text, "");
}

TEST_F(ResourcesTest, AFolderWhereATextShouldBeIsNoTextAndNoCrash) {
  // The folder carries a name that the extension search would match, so existence alone must not
  // count as a hit.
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
  // Both files in this test exist; null comes from asking for them as the wrong kind.
  EXPECT_EQ(resources_.loadText("Sprites/1_estrellas"), nullptr);
  EXPECT_EQ(resources_.loadSprite("Prefabs/Levels/Labyrinth7"), nullptr);
}

TEST_F(ResourcesTest, MissingAssetGivesNullAndOneWarningPerPath) {
  EXPECT_EQ(resources_.loadSprite("Sprites/nope"), nullptr);
  EXPECT_EQ(resources_.loadSprite("Sprites/nope"), nullptr);
  EXPECT_EQ(resources_.loadAudioClip("Sounds/nope"), nullptr);
  // One warning for two failed loads of the same path, while the sound path gets a warning of its
  // own.
  EXPECT_EQ(Log::count("Sprites/nope"), 1u);
  EXPECT_EQ(Log::count("Sounds/nope"), 1u);
}

TEST_F(ResourcesTest, FileThatCannotBeReadAsItsKindGivesNullAndOneWarning) {
  EXPECT_EQ(resources_.loadSprite("Sprites/broken"), nullptr);
  // A file that exists but cannot be decoded is remembered as a failure just like a missing one.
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

// "Data/../catalogue" would end up inside the assets folder again and is refused all the same: a
// ".." part is enough, wherever the path leads. The absolute path is refused as well.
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
  // The mask drops the file type bits and leaves the permissions: 0700 gives the owner full access
  // and group and others none.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(resources_.assetsFolder(), assets_);
}

TEST_F(ResourcesTest, DataFolderThatCannotBeCreatedIsLoggedOnce) {
  std::ofstream(root_.path() / "plain-file") << "x";
  // A regular file stands where the parent folder should be, so creating the folder fails. The
  // second call must not log again.
  Resources blocked(assets_, root_.path() / "plain-file" / "data");
  blocked.dataFolder();
  blocked.dataFolder();
  EXPECT_EQ(Log::count("cannot create the data folder"), 1u);
}

}  // namespace
}  // namespace orb
