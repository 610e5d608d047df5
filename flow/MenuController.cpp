/*
 * Prepares the level map from stored progress and opens the chosen level. `start()` must read the
 * stars and `nivelTotal` first, because scrolling and unlocking both work from them.
 * `openButtons()` is the shared limit: it decides which buttons unlock and which one the map
 * scrolls to.
 */
#include "flow/MenuController.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/IntArrayStore.h"
#include "game/Progress.h"
#include "game/ProgressKeys.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Service.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "shell/SoundManager.h"

namespace {

using orb::RectTransform;
using orb::Vec2;

orb::Prefs& prefs() {
  return orb::Service<orb::Prefs>::get();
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
  nivelTotal = Progress::unlockedLevel(1);
  if (buttons.empty()) {
    return;
  }
  // `newestButton()` gives 0 even when no level is open, so the list must not be empty here.
  SnapTo(rectOf(*buttons[newestButton()]));
  unlockButtons();
}

// An empty array is created without setting the `kActualizado` flag, so the next visit still
// normalises it once.
void MenuController::readStars() {
  arrayOfIntsRecibido = IntArrayStore::GetIntArray(ProgressKeys::kEstrellasArray);
  if (arrayOfIntsRecibido.empty()) {
    storeStars(std::vector<std::int32_t>(kStarsEntries, 0));
  } else if (prefs().getInt(ProgressKeys::kActualizado, 0) == 0) {
    prefs().setInt(ProgressKeys::kActualizado, 1);
    std::vector<std::int32_t> normalised(kStarsEntries, 0);
    // Copies no more than both arrays hold: 30 stored entries gain 6 zeros, and 40 are cut to 36.
    std::copy_n(arrayOfIntsRecibido.begin(),
                std::min(arrayOfIntsRecibido.size(), normalised.size()), normalised.begin());
    storeStars(normalised);
  }
  if (Progress::repairStars(arrayOfIntsRecibido)) {
    storeStars(arrayOfIntsRecibido);
  }
}

void MenuController::storeStars(const std::vector<std::int32_t>& stars) {
  IntArrayStore::SetIntArray(ProgressKeys::kEstrellasArray, stars);
  arrayOfIntsRecibido = IntArrayStore::GetIntArray(ProgressKeys::kEstrellasArray);
}

std::size_t MenuController::shippedLevels() const {
  // The largest value never wins the minimum in `openButtons()`, so it acts as no limit.
  return Configuration ? Configuration->Levels.size() : std::numeric_limits<std::size_t>::max();
}

std::size_t MenuController::openButtons() const {
  // Raised to 0 before the cast, since a negative number would turn into a huge unsigned one.
  const auto unlocked = static_cast<std::size_t>(std::max(nivelTotal, 0));
  // With 12 unlocked, 10 in the catalogue and 11 buttons, 10 open.
  return std::min({unlocked, shippedLevels(), buttons.size()});
}

std::size_t MenuController::newestButton() const {
  // The floor of 1 keeps the unsigned subtraction from wrapping: 0 open gives index 0, and 5 give
  // index 4.
  return std::max(openButtons(), std::size_t{1}) - 1;
}

void MenuController::unlockButtons() {
  auto& resources = orb::Service<orb::Resources>::get();
  for (std::size_t i = 0; i < openButtons(); ++i) {
    buttons[i]->setInteractable(true);
    // A level unlocked but missing from the array has not been won yet.
    const int stars = i < arrayOfIntsRecibido.size() ? arrayOfIntsRecibido[i] : 0;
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
  // With `nivelTotal` at 4, level 4 passes (3 is below 4) and level 5 is refused.
  if (niv - 1 >= nivelTotal || static_cast<std::size_t>(niv) > shippedLevels()) {
    return;
  }
  // Stored before the scene loads, because the game scene reads its level from here.
  prefs().setInt(ProgressKeys::kNivel, niv);
  prefs().save();
  SoundManager::PlayEffect(&SoundManager::acClick);
  orb::SceneManager::load("Game");
}

void MenuController::goBack() {
  SoundManager::PlayEffect(&SoundManager::acClick);
  orb::SceneManager::load("Splash");
}

void MenuController::SnapTo(RectTransform& target) {
  // The frames read below must reflect the current layout.
  orb::UiLayout::forceUpdate();
  const orb::UiFrame space = orb::UiLayout::frameOf(scrollRect->transform());
  const Vec2 p = space.toLocal(orb::UiLayout::frameOf(rtMapa->transform()).origin);
  const Vec2 q = space.toLocal(orb::UiLayout::frameOf(target.transform()).origin);
  // An absolute position, not a step: both points move with the map, so the current scroll cancels
  // out. A map pivot at 100 and a target at 40 give 60.
  rtMapa->anchoredPosition = {0, p.y - q.y};
}
