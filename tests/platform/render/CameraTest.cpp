/*
 * Checks how Camera::main() chooses as cameras are tagged, disabled, deactivated and destroyed,
 * and which projection and target a camera starts with and keeps. Each test makes its TestHost
 * before any object, and the last one reads the camera list after the host has gone.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

Camera* taggedCamera(const char* name, const char* tag) {
  GameObject* go = GameObject::create(name);
  go->setTag(tag);
  return go->addComponent<Camera>();
}

TEST(CameraTest, MainIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  TestHost host;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* map = taggedCamera("MapCamera", "Untagged");
  EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";

  Camera* first = taggedCamera("Main Camera", "MainCamera");
  Camera* second = taggedCamera("Spare Camera", "MainCamera");
  EXPECT_EQ(Camera::main(), first) << "the first made wins";

  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // `second` is still inactive here, so this shows that enabling brings a camera back, not which
  // of two would win.
  first->setEnabled(true);
  EXPECT_EQ(Camera::main(), first);

  destroy(&first->gameObject());
  // The step lets the destruction take effect. `second` is still inactive, so a null result means
  // `first` is no longer considered.
  host.step();
  EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera is forgotten";
  second->gameObject().setActive(true);
  EXPECT_EQ(Camera::main(), second);
  // `map` and `second` are left: a missing tag keeps a camera out of main(), not out of all().
  EXPECT_EQ(Camera::all().size(), 2u);
  EXPECT_EQ(Camera::all().front(), map);
}

TEST(CameraTest, KeepsItsProjectionAndTarget) {
  TestHost host;
  Camera* camera = taggedCamera("MapCamera", "Untagged");
  EXPECT_FALSE(camera->orthographic());
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
  EXPECT_TRUE(camera->targetTexture().empty()) << "draws to the screen";

  EXPECT_EQ(camera->target(), nullptr);

  camera->setOrthographic(true);
  camera->setOrthographicSize(12.5f);
  camera->setTarget(RenderTarget{"MapTexture", 512, 512});
  EXPECT_TRUE(camera->orthographic());
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 12.5f);
  EXPECT_EQ(camera->targetTexture(), "MapTexture");
  ASSERT_NE(camera->target(), nullptr);
  EXPECT_EQ(*camera->target(), (RenderTarget{"MapTexture", 512, 512}));

  camera->setTarget(std::nullopt);
  EXPECT_TRUE(camera->targetTexture().empty()) << "back to the screen";
}

TEST(CameraTest, AHostThatShutsDownLeavesNoCamera) {
  {
    // The inner block ends the host before the list is read; the ASSERT proves there was a camera
    // to clear away.
    TestHost host;
    taggedCamera("Main Camera", "MainCamera");
    ASSERT_NE(Camera::main(), nullptr);
  }
  EXPECT_TRUE(Camera::all().empty());
}

}  // namespace
}  // namespace orb::test
