/*
 * Runs the level menu: it loads star counts and progress, scrolls the map to the newest level, and
 * opens the buttons reached so far. `start` does this in order, since both scrolling and unlocking
 * depend on `nivelTotal`, and the button pictures on the star array. The helpers above the class
 * methods compute widget positions from anchors, sizes and pivots, which `SnapTo` needs before the
 * host has laid out the screen. A chosen level is handed to the game scene through the
 * preferences.
 */
#include "shell/MenuController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/IntArrayStore.h"
#include "game/Progress.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Service.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

namespace {

using orb::RectTransform;
using orb::Transform;
using orb::Vec2;

orb::Prefs& prefs() {
  return orb::Service<orb::Prefs>::get();
}

Vec2 times(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// A widget's rectangle as its children are laid out in it: size, and the pivot that is their
// origin. A canvas root spans the reference screen.
struct Frame {
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
};

// The size is `sizeDelta` plus the share of the parent that the anchors span. Anchors from 0 to 1
// in a parent 1000 wide with `sizeDelta` -40 give 960. The recursion ends at a root canvas, at an
// object without a RectTransform or above the top.
Frame frameOf(const Transform* t) {
  if (t == nullptr) {
    return {};
  }
  if (auto* canvas = t->gameObject().getComponent<orb::Canvas>(); canvas && !t->parent()) {
    return {{canvas->referenceWidth, canvas->referenceHeight}};
  }
  auto* rect = t->gameObject().getComponent<RectTransform>();
  if (rect == nullptr) {
    return {};
  }
  const Vec2 stretch = rect->anchorMax - rect->anchorMin;
  return {rect->sizeDelta + times(stretch, frameOf(t->parent()).size), rect->pivot};
}

// Where the pivot of `t` lies relative to its parent's pivot. The host keeps a widget's layout in
// its RectTransform, so that is what places it; other objects keep their transform's position.
Vec2 pivotInParent(const Transform& t) {
  auto* rect = t.gameObject().getComponent<RectTransform>();
  if (rect == nullptr) {
    return {t.localPosition().x, t.localPosition().y};
  }
  const Frame parent = frameOf(t.parent());
  // The anchor point lies between the two anchors in proportion to the widget's own pivot. With
  // both anchors at height 1, a parent 800 high with pivot 0.5, and an offset of -100, the result
  // is (1 - 0.5) * 800 - 100 = 300.
  const Vec2 anchor = rect->anchorMin + times(rect->anchorMax - rect->anchorMin, rect->pivot);
  return times(anchor - parent.pivot, parent.size) + rect->anchoredPosition;
}

// The pivot of `t` in the local space of `space`, one of its ancestors (or itself).
Vec2 pivotIn(const Transform& t, const Transform& space) {
  if (&t == &space) {
    return {};
  }
  Vec2 point = pivotInParent(t);
  for (const Transform* up = t.parent(); up != &space; up = up->parent()) {
    if (up == nullptr) {
      throw std::invalid_argument(
          "MenuController::SnapTo: the map and its buttons must lie inside the scroll view");
    }
    // Each ancestor scales the point gathered so far and then adds its own offset. A button at -50
    // in a map of scale 2 placed at 10 ends at 10 + 2 * -50 = -90.
    const Vec2 scale{up->localScale().x, up->localScale().y};
    point = pivotInParent(*up) + times(scale, point);
  }
  return point;
}

// What the host's late update would do to every active layout group, done now.
void layOut(orb::GameObject& object) {
  if (!object.activeInHierarchy()) {
    return;
  }
  for (auto* group : object.getComponents<orb::HorizontalLayoutGroup>()) {
    group->layout();
  }
  for (Transform* child : object.transform().children()) {
    layOut(child->gameObject());
  }
}

void forceLayout() {
  for (orb::GameObject* root : orb::World::current().roots()) {
    layOut(*root);
  }
}

RectTransform& rectOf(orb::Button& button) {
  auto* rect = button.getComponent<RectTransform>();
  if (rect == nullptr) {
    throw std::logic_error("MenuController: level button '" + button.gameObject().name() +
                           "' has no RectTransform");
  }
  return *rect;
}

}  // namespace

void MenuController::start() {
  readStars();
  nivelTotal = prefs().getInt(Progress::kNivelTotal, 1);
  // `newestButton` needs at least one button: with none, its clamp would have an upper bound below
  // the lower one.
  if (buttons.empty()) {
    return;
  }
  SnapTo(rectOf(*buttons[newestButton()]));
  unlockButtons();
}

void MenuController::readStars() {
  arrayOfIntsRecibido = IntArrayStore::GetIntArray(Progress::kEstrellasArray);
  if (arrayOfIntsRecibido.empty()) {
    // A first run, with nothing stored, gets an array of zeros.
    storeStars(std::vector<std::int32_t>(kStarsEntries, 0));
  } else if (prefs().getInt(Progress::kActualizado, 0) == 0) {
    prefs().setInt(Progress::kActualizado, 1);
    // Done once, guarded by the flag set above: a longer array is cut to `kStarsEntries`, a
    // shorter one is filled up with zeros.
    std::vector<std::int32_t> normalised(kStarsEntries, 0);
    std::copy_n(arrayOfIntsRecibido.begin(),
                std::min(arrayOfIntsRecibido.size(), normalised.size()), normalised.begin());
    storeStars(normalised);
  }
}

void MenuController::storeStars(const std::vector<std::int32_t>& stars) {
  IntArrayStore::SetIntArray(Progress::kEstrellasArray, stars);
  // Read back, so the member holds what the store returns.
  arrayOfIntsRecibido = IntArrayStore::GetIntArray(Progress::kEstrellasArray);
}

// Turns a level count into a button index that exists: with five buttons, 3 gives 2, 9 gives 4 and
// 0 gives 0.
std::size_t MenuController::newestButton() const {
  const int count = static_cast<int>(buttons.size());
  return static_cast<std::size_t>(std::clamp(nivelTotal, 1, count) - 1);
}

void MenuController::unlockButtons() {
  auto& resources = orb::Service<orb::Resources>::get();
  // A negative count is raised to 0 first, as the conversion to an unsigned type would make it
  // huge and unlock every button.
  const auto unlocked = static_cast<std::size_t>(std::max(nivelTotal, 0));
  for (std::size_t i = 0; i < std::min(unlocked, buttons.size()); ++i) {
    buttons[i]->setInteractable(true);
    // A level unlocked but missing from the array has not been won yet.
    const int stars = i < arrayOfIntsRecibido.size() ? arrayOfIntsRecibido[i] : 0;
    // The sprite's name is the star count itself, so two stars load "2".
    if (auto* image = buttons[i]->getComponent<orb::Image>()) {
      image->setSprite(resources.loadSpriteByName(std::to_string(stars)));
    }
  }
}

void MenuController::update() {
  if (orb::Service<orb::Input>::get().getKey(orb::Key::Escape)) {
    orb::Service<orb::Device>::get().quit();
  }
}

void MenuController::cargarNivel(int niv) {
  // Levels count from 1. With `nivelTotal` 3, level 3 passes (2 < 3) and level 4 is ignored
  // without a click.
  if (niv - 1 >= nivelTotal) {
    return;
  }
  prefs().setInt(Progress::kNivel, niv);
  prefs().save();
  SoundManager::PlayEffect(&SoundManager::acClick);
  orb::SceneManager::load("Game");
}

void MenuController::goBack() {
  SoundManager::PlayEffect(&SoundManager::acClick);
  orb::SceneManager::load("Splash");
}

void MenuController::SnapTo(RectTransform& target) {
  // Button positions set by layout groups would otherwise still be those from before the host's
  // late update.
  forceLayout();
  const Transform& space = scrollRect->transform();
  const Vec2 p = pivotIn(rtMapa->transform(), space);
  const Vec2 q = pivotIn(target.transform(), space);
  // Moves the map by the button's distance from its pivot. With the map at 100 and the button at
  // -300, the new position is 400. Both points shift alike when the map scrolls, so the result
  // does not depend on where the map stood before.
  rtMapa->anchoredPosition = {0, p.y - q.y};
}
