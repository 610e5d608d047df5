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
// The path climbs the map one level per step, swinging from side to side.
constexpr float kStepY = 220;
constexpr float kMarginY = 200;
constexpr std::array<float, 6> kPathX = {-450, -150, 150, 450, 150, -150};
constexpr Vec2 kButtonSize{160, 160};
// As wide as the canvas's reference screen.
constexpr float kMapWidth = 1920;

RectTransform* stretched(GameObject* object) {
  auto* rect = object->addComponent<RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  return rect;
}

float mapHeight() {
  return 2 * kMarginY + (kLevelButtons - 1) * kStepY;
}

Vec2 levelPosition(int index) {
  return {kPathX[static_cast<std::size_t>(index) % kPathX.size()],
          -mapHeight() / 2 + kMarginY + static_cast<float>(index) * kStepY};
}

// Locked, with the locked picture, until the menu unlocks it.
void levelButton(MenuController& menu, GameObject* map, int level) {
  GameObject* object =
      scenekit::button("Nivel" + std::to_string(level), map,
                       [ref = orb::Ref<MenuController>(&menu), level] { ref->cargarNivel(level); });
  auto* rect = object->getComponent<RectTransform>();
  rect->sizeDelta = kButtonSize;
  rect->anchoredPosition = levelPosition(level - 1);
  object->getComponent<orb::Image>()->setSprite(
      orb::Service<orb::Resources>::get().loadSpriteByName("nivel_bloqueado"));
  auto* button = object->getComponent<orb::Button>();
  button->setInteractable(false);
  scenekit::text("Number", object, std::to_string(level));
  menu.buttons.emplace_back(button);
}

void levelMap(MenuController& menu, GameObject* canvas) {
  GameObject* view = scenekit::child("ScrollView", canvas);
  stretched(view);
  view->addComponent<orb::Image>();
  auto* scroll = view->addComponent<orb::ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = scenekit::child("Viewport", view);
  scroll->viewport = stretched(viewport);
  GameObject* map = scenekit::child("Mapa", viewport);
  auto* content = map->addComponent<RectTransform>();
  content->sizeDelta = {kMapWidth, mapHeight()};
  scroll->content = content;
  menu.scrollRect = scroll;
  menu.rtMapa = content;
  for (int level = 1; level <= kLevelButtons; ++level) {
    levelButton(menu, map, level);
  }
}

}  // namespace

void buildMenuScene() {
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<orb::Canvas>();
  auto* menu = GameObject::create("MenuController")->addComponent<MenuController>();
  menu->Configuration = loadLevelCatalogue(CatalogueFault::Ignore);
  levelMap(*menu, canvas);
  GameObject* back =
      scenekit::button("BackButton", canvas, scenekit::call(*menu, &MenuController::goBack));
  auto* rect = back->getComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 1};
  rect->anchoredPosition = {100, -100};
}
