/*
 * Builds the title screen from back to front: scenery, the game's name, the three buttons, then
 * the hidden settings panel. Widgets on the canvas draw in the order they are made, so the order
 * of the calls is the layering. SplashManager is created before the buttons because their handlers
 * refer to it, and it keeps the reference to the panel.
 */
#include "scenes/SplashScene.h"

#include "flow/SplashManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsPanel.h"

namespace {

using orb::GameObject;
using scenekit::button;
using scenekit::call;
using scenekit::kMargin;

// On a portrait screen of about 607 units, two of these and their margins take 2 * (250 + 24) =
// 548, leaving about 59 between them.
constexpr orb::Vec2 kCornerButton{250, 110};
constexpr int kStartFont = 72;
constexpr int kCornerFont = 36;

// A meadow under a band of cream that carries the game's name.
void scenery(GameObject* canvas) {
  scenekit::fill(scenekit::picture("Background", canvas, "backdrop_meadow"));
  scenekit::band(scenekit::picture("TitleRibbon", canvas, "title_ribbon"), 150, 210, kMargin);
}

void title(GameObject* canvas) {
  orb::Text* name = scenekit::text("Title", canvas, "Orbwright");
  // The same band as the ribbon in scenery(); move both together or the name slides off it.
  scenekit::band(&name->gameObject(), 150, 210, kMargin);
  scenekit::style(name, scenekit::kTitleFont + 8, scenekit::kBerry);
}

void buttons(SplashManager& splash, GameObject* canvas) {
  GameObject* start = button("StartButton", canvas, call(splash, &SplashManager::StartGame));
  // Pinned by its centre: it covers 5 to 175 units below the middle of the screen.
  scenekit::pin(start, {0.5f, 0.5f}, {0, -90}, {480, 170});
  scenekit::dress(start, scenekit::kBerry, scenekit::words("Play", "Jugar"), scenekit::kCream,
                  kStartFont);
  GameObject* settings =
      button("SettingsButton", canvas, call(splash, &SplashManager::SettingsPressed));
  scenekit::pin(settings, {0, 0}, {kMargin, kMargin}, kCornerButton);
  scenekit::dress(settings, scenekit::kForest, scenekit::words("⚙ Settings", "⚙ Ajustes"),
                  scenekit::kCream, kCornerFont);
  GameObject* more =
      button("MoreAppsButton", canvas, call(splash, &SplashManager::MoreAppsPressed));
  scenekit::pin(more, {1, 0}, {-kMargin, kMargin}, kCornerButton);
  scenekit::dress(more, scenekit::kForest, scenekit::words("More games", "Más juegos"),
                  scenekit::kCream, kCornerFont);
}

}  // namespace

void buildSplashScene() {
  scenekit::eventSystem();
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<orb::Canvas>();
  scenery(canvas);
  title(canvas);
  auto* splash = GameObject::create("SplashManager")->addComponent<SplashManager>();
  buttons(*splash, canvas);
  // Last, so that the panel draws over the buttons.
  splash->PanelSettings = scenekit::panel("PanelSettings", canvas);
  // panel() supplies the RectTransform, the Image and the canvas parent that this call depends on.
  buildSettingsPanel(*splash->PanelSettings);
}
