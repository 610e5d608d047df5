#include "app/ScreenTour.h"

#include "app/OpenLevel.h"
#include "game/ClueMapManager.h"
#include "game/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace {

// Presses the active button on the object named `name`, as a finger would.
bool press(const char* name) {
  orb::GameObject* object = orb::GameObject::find(name);
  auto* button = object != nullptr ? object->getComponent<orb::Button>() : nullptr;
  return button != nullptr && button->click();
}

template <class T>
T* findComponent(const char* objectName) {
  orb::GameObject* object = orb::GameObject::find(objectName);
  return object != nullptr ? object->getComponent<T>() : nullptr;
}

bool load(const char* scene) {
  orb::SceneManager::current().loadScene(scene);
  return true;
}

}  // namespace

void ScreenTour::awake() {
  orb::dontDestroyOnLoad(&gameObject());
  // The intro sets up the ads, the consent and the sound that later screens use.
  dueAt_ = orb::Time::time() + kSettleSeconds;
  stops_ = {
      // A new player is asked for consent first; answering lets the screens behind it show.
      {"consent",
       [] {
         orb::GameObject* popup = orb::GameObject::find("PanelGDPR");
         return popup != nullptr && popup->activeInHierarchy();
       },
       1},
      {"title",
       [] {
         press("Aceptar");
         return load("Splash");
       }},
      {"settings", [] { return press("SettingsButton"); }},
      // A scene load shows the first ad SDK's test interstitial: one picture of it, over the map.
      {"test-ad", [] { return load("Menu"); }, kSettleSeconds, true},
      {"level-select", [] { return true; }},
      {"level-play",
       [] {
         openLevel(orb::SceneManager::current(), 2);
         return true;
       },
       4},
      {"dialog", [] { return press("IncenOfferButton"); }},
      {"clue-map",
       [] {
         press("No");
         auto* clues = findComponent<ClueMapManager>("ClueMapManager");
         if (clues == nullptr) {
           return false;
         }
         clues->MostrarMapaGeneral();
         return true;
       }},
      {"win-panel",
       [] {
         auto* run = findComponent<GameController>("GameController");
         if (run == nullptr) {
           return false;
         }
         run->gameWon();
         return true;
       },
       3},
      {"loss-panel",
       [] {
         auto* run = findComponent<GameController>("GameController");
         if (run == nullptr) {
           return false;
         }
         run->gameOver(true);
         return true;
       },
       3},
  };
}

void ScreenTour::update() {
  if (due_ || orb::Time::time() < dueAt_) {
    return;
  }
  if (settling_) {
    // Test ads wait for a tap on their close button; every picture but the ad's own is taken
    // without one, as a player would see the screen after closing it.
    if (!keepsAds_ && press("TestAdClose")) {
      dueAt_ = orb::Time::time() + kAdCloseSeconds;
      return;
    }
    due_ = std::move(settling_);
    settling_.reset();
    return;
  }
  while (next_ < stops_.size()) {
    Stop& stop = stops_[next_++];
    if (stop.arrange()) {
      settling_ = stop.name;
      keepsAds_ = stop.keepsAds;
      dueAt_ = orb::Time::time() + stop.settleSeconds;
      return;
    }
    missed_.push_back(stop.name + ": its screen could not be reached");
  }
}

void ScreenTour::shotTaken() {
  due_.reset();
}
