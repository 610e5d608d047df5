#include "scenes/SplashScene.h"

#include "flow/SplashManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsPanel.h"

namespace {

using orb::GameObject;
using scenekit::button;
using scenekit::call;

// The settings panel the settings button toggles, hidden at first; its pages come from the
// settings panel's own builder.
GameObject* settingsPanel(GameObject* canvas) {
  return scenekit::panel("PanelSettings", canvas);
}

}  // namespace

void buildSplashScene() {
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<orb::Canvas>();
  scenekit::text("Title", canvas, "Orbwright");
  auto* splash = GameObject::create("SplashManager")->addComponent<SplashManager>();
  button("StartButton", canvas, call(*splash, &SplashManager::StartGame));
  button("SettingsButton", canvas, call(*splash, &SplashManager::SettingsPressed));
  button("MoreAppsButton", canvas, call(*splash, &SplashManager::MoreAppsPressed));
  // Last, so that the panel draws over the buttons.
  splash->PanelSettings = settingsPanel(canvas);
  buildSettingsPanel(*splash->PanelSettings);
}
