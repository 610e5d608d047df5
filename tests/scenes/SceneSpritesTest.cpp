#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/BuildScenes.h"
#include "tests/support/TestHost.h"
#include "ui/DialogController.h"

namespace {

namespace fs = std::filesystem;

// Every object of the scene, inactive ones included, depth first.
void walk(orb::GameObject& object, const std::function<void(orb::GameObject&)>& visit) {
  visit(object);
  for (orb::Transform* child : object.transform().children()) {
    walk(child->gameObject(), visit);
  }
}

struct SceneCase {
  const char* name;
  const char* scene;
  // Makes what the scene builds only on demand; nothing when empty.
  std::function<void()> arrange = {};

  friend void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }
};

// The dialogs' windows, made from the templates the first scene installs, as they are when
// first shown.
void makeDialogs() {
  ASSERT_NE(DialogController::instance, nullptr);
  for (DialogType type : {DialogType::YesNo, DialogType::Ok, DialogType::Incen}) {
    EXPECT_NE(DialogController::instance->GetDialog(type), nullptr);
  }
}

class SceneSpritesTest : public testing::TestWithParam<SceneCase> {
 protected:
  SceneSpritesTest() { registerBuildScenes(host.scenes()); }
  orb::test::TestHost host;
};

TEST_P(SceneSpritesTest, EveryPictureIsRasterisedAtEachScaleAndEveryButtonHasOne) {
  orb::Log::clear();
  host.loadScene(GetParam().scene);
  host.run(1);
  if (GetParam().arrange) {
    GetParam().arrange();
  }
  const fs::path built = orb::Resources::defaultBuiltAssetsFolder();
  ASSERT_FALSE(built.empty());
  int pictures = 0;
  for (orb::GameObject* root : orb::World::current().roots()) {
    walk(*root, [&](orb::GameObject& object) {
      const auto* image = object.getComponent<orb::Image>();
      if (image == nullptr) {
        return;
      }
      // Hidden buttons get their pictures when shown; the ad SDK's test ads are not the game's.
      const bool shownButton = object.getComponent<orb::Button>() != nullptr &&
                               object.activeInHierarchy() && !object.name().starts_with("TestAd");
      if (shownButton && image->picture.empty()) {
        EXPECT_NE(image->sprite(), nullptr) << object.name() << " is a button with no picture";
      }
      const orb::Sprite* sprite = image->sprite().get();
      if (sprite == nullptr) {
        return;
      }
      ++pictures;
      // Built from an SVG source, not a picture left in the assets folder.
      EXPECT_EQ(sprite->path.lexically_relative(built).begin()->string(), "Sprites")
          << object.name() << " shows " << sprite->path;
      for (int scale = 1; scale <= orb::kMaxSpriteScale; ++scale) {
        EXPECT_TRUE(fs::is_regular_file(orb::spriteFileAtScale(sprite->path, scale)))
            << sprite->name << " at " << scale << "x";
      }
    });
  }
  EXPECT_GT(pictures, 0);
  EXPECT_FALSE(orb::Log::contains("no sprite")) << "a sprite name did not resolve";
  EXPECT_FALSE(orb::Log::contains("Resources: no sprite at"));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneSpritesTest,
    testing::Values(SceneCase{"Intro", "Assets/Escenas/Intro"}, SceneCase{"Splash", "Splash"},
                    SceneCase{"Menu", "Menu"}, SceneCase{"Game", "Game"},
                    SceneCase{"IntroDialogs", "Assets/Escenas/Intro", makeDialogs}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
