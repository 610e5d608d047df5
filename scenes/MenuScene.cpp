#include "scenes/MenuScene.h"

#include <array>
#include <string>

#include "flow/MenuController.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"

namespace {

using orb::GameObject;
using orb::RectTransform;
using orb::Vec2;

constexpr int kLevelButtons = 36;
// The path climbs the map one level per step, swinging from side to side across the map's width
// (fractions of it), so that it fits a portrait screen as well as a landscape one.
constexpr float kStepY = 200;
constexpr float kMarginY = 200;
constexpr std::array<float, 4> kPathX = {0.5f, 0.78f, 0.5f, 0.22f};
constexpr Vec2 kButtonSize{150, 150};
// Stones part of the way from each level to the next: on a narrow map the outer ones hide under
// the buttons.
constexpr std::array<float, 3> kStones = {0.3f, 0.5f, 0.7f};
constexpr Vec2 kStoneSize{18, 18};
constexpr int kNumberFont = 64;
// The header across the top of the screen, over the map.
constexpr float kHeaderHeight = 130;

float mapHeight() {
  return 2 * kMarginY + (kLevelButtons - 1) * kStepY;
}

float pathX(int index) {
  return kPathX[static_cast<std::size_t>(index) % kPathX.size()];
}

float pathY(float index) {
  return -mapHeight() / 2 + kMarginY + index * kStepY;
}

// Anchored on the path's line at `x` (a fraction of the map's width), `y` from the map's middle.
void onPath(GameObject* object, float x, float y, Vec2 size) {
  RectTransform& rect = scenekit::rect(object);
  rect.anchorMin = rect.anchorMax = {x, 0.5f};
  rect.anchoredPosition = {0, y};
  rect.sizeDelta = size;
}

// Stepping stones between each level and the next, under the buttons.
void pathStones(GameObject* map) {
  for (int index = 0; index + 1 < kLevelButtons; ++index) {
    for (const float t : kStones) {
      const float x = pathX(index) + (pathX(index + 1) - pathX(index)) * t;
      onPath(scenekit::picture("Stone", map, "level_path_stone"), x,
             pathY(static_cast<float>(index) + t), kStoneSize);
    }
  }
}

// A sign where the path sets out, under the first level.
void startSign(GameObject* map) {
  GameObject* sign = scenekit::picture("StartSign", map, "start_sign");
  onPath(sign, pathX(0), pathY(-0.85f), {240, 76});
  scenekit::style(scenekit::text("StartCaption", sign, scenekit::words("START", "SALIDA")),
                  scenekit::kBodyFont, scenekit::kForest);
}

// Locked, with the locked picture, until the menu unlocks it; its number is dark, so it reads
// clearly on the badges of open levels and fades on the locked picture.
void levelButton(MenuController& menu, GameObject* map, int level) {
  GameObject* object =
      scenekit::button("Nivel" + std::to_string(level), map,
                       [ref = orb::Ref<MenuController>(&menu), level] { ref->cargarNivel(level); });
  onPath(object, pathX(level - 1), pathY(static_cast<float>(level - 1)), kButtonSize);
  object->getComponent<orb::Image>()->setSprite(
      orb::Service<orb::Resources>::get().loadSpriteByName("nivel_bloqueado"));
  auto* button = object->getComponent<orb::Button>();
  button->setInteractable(false);
  scenekit::style(scenekit::text("Number", object, std::to_string(level)), kNumberFont,
                  scenekit::kInk);
  menu.buttons.emplace_back(button);
}

void levelMap(MenuController& menu, GameObject* canvas) {
  GameObject* view = scenekit::child("ScrollView", canvas);
  scenekit::fill(view);
  scenekit::look(view, "level_map");
  auto* scroll = view->addComponent<orb::ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = scenekit::child("Viewport", view);
  scroll->viewport = &scenekit::fill(viewport);
  GameObject* map = scenekit::child("Mapa", viewport);
  // As wide as the view; the map scrolls only up and down.
  auto* content = map->addComponent<RectTransform>();
  content->anchorMin = {0, 0.5f};
  content->anchorMax = {1, 0.5f};
  content->sizeDelta = {0, mapHeight()};
  scroll->content = content;
  menu.scrollRect = scroll;
  menu.rtMapa = content;
  startSign(map);
  pathStones(map);
  for (int level = 1; level <= kLevelButtons; ++level) {
    levelButton(menu, map, level);
  }
}

// A bar across the top with the screen's name, leaving room at its left for the back button.
void header(GameObject* canvas) {
  GameObject* bar = scenekit::picture("Header", canvas, "header");
  scenekit::band(bar, 0, kHeaderHeight);
  orb::Text* name =
      scenekit::text("HeaderTitle", bar, scenekit::words("Choose a level", "Elige un nivel"));
  scenekit::fill(&name->gameObject(), {160, 0, scenekit::kMargin, 0});
  scenekit::style(name, scenekit::kHeadingFont - 8, scenekit::kCream);
}

}  // namespace

void buildMenuScene() {
  scenekit::eventSystem();
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<orb::Canvas>();
  auto* menu = GameObject::create("MenuController")->addComponent<MenuController>();
  menu->Configuration = loadLevelCatalogue(CatalogueFault::Ignore);
  levelMap(*menu, canvas);
  header(canvas);
  GameObject* back =
      scenekit::button("BackButton", canvas, scenekit::call(*menu, &MenuController::goBack));
  scenekit::pin(back, {0, 1}, {scenekit::kMargin, -15}, {120, 100});
  scenekit::dress(back, scenekit::kBerry, "←", scenekit::kCream, scenekit::kHeadingFont);
}
