#include "scenes/SettingsPanel.h"

#include <memory>
#include <string>

#include "game/ControllerExtendedManager.h"
#include "game/ControllerPositionManager.h"
#include "houseads/GDPRButton.h"
#include "platform/assets/Resources.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "settings/PanelSettingsManager.h"
#include "shell/AnimateSoundImageUpdate.h"
#include "shell/AppTrackingConsent.h"
#include "ui/toastDialogMessage.h"

namespace {

using orb::GameObject;
using scenekit::button;
using scenekit::call;
using scenekit::child;

constexpr const char* kPrivacyPage = "orbwright_privacy.html";

using Picture = std::shared_ptr<const orb::Sprite>;

// "Sprites/Settings/<stem>_es" or "_en".
Picture picture(const std::string& stem, const char* language) {
  return orb::Service<orb::Resources>::get().loadSprite("Sprites/Settings/" + stem + "_" +
                                                        language);
}

GameObject* page(const std::string& name, GameObject* panel) {
  GameObject* object = child(name, panel);
  object->addComponent<orb::RectTransform>();
  return object;
}

void soundSwitch(PanelSettingsManager& settings, GameObject* mainPage) {
  GameObject* object =
      button("SoundButton", mainPage, call(settings, &PanelSettingsManager::Sonido));
  auto* pictures = object->addComponent<AnimateSoundImageUpdate>();
  pictures->EsOnSound = picture("sound_on", "es");
  pictures->EsOffSound = picture("sound_off", "es");
  pictures->EnOnSound = picture("sound_on", "en");
  pictures->EnOffSound = picture("sound_off", "en");
}

void mainButtons(PanelSettingsManager& settings, GameObject* mainPage) {
  soundSwitch(settings, mainPage);
  button("ShareButton", mainPage, call(settings, &PanelSettingsManager::shareapp));
  button("PrivacyButton", mainPage, call(settings, &PanelSettingsManager::mostrarPrivacidad));
  button("RateButton", mainPage, call(settings, &PanelSettingsManager::clickRateus));
  button("TumblewayButton", mainPage, call(settings, &PanelSettingsManager::OpenTumbleway));
  button("ConsentButton", mainPage, call(settings, &PanelSettingsManager::AdSettings))
      ->addComponent<GDPRButton>();
  button("ControllerButton", mainPage,
         call(settings, &PanelSettingsManager::openControllerSettings));
}

// A button whose own component `T` handles its press.
template <class T>
T* buttonOf(const std::string& name, GameObject* parent, void (T::*handler)()) {
  GameObject* object = child(name, parent);
  object->addComponent<orb::RectTransform>();
  object->addComponent<orb::Image>();
  T* component = object->addComponent<T>();
  object->addComponent<orb::Button>()->addListener(call(*component, handler));
  return component;
}

void joystickButtons(GameObject* controllerPage) {
  auto* side = buttonOf("JoystickSideButton", controllerPage,
                        &ControllerPositionManager::ButtonChangeStatePressed);
  side->EsLeft = picture("joystick_left", "es");
  side->EnLeft = picture("joystick_left", "en");
  side->EsRight = picture("joystick_right", "es");
  side->EnRight = picture("joystick_right", "en");
  auto* radius = buttonOf("JoystickRadiusButton", controllerPage,
                          &ControllerExtendedManager::ButtonChangeStatePressed);
  radius->EsOn = picture("joystick_extended_on", "es");
  radius->EnOn = picture("joystick_extended_on", "en");
  radius->EsOff = picture("joystick_extended_off", "es");
  radius->EnOff = picture("joystick_extended_off", "en");
}

// Beside the panel rather than inside it: hiding the panel would stop a toast half-way and leave
// its box on screen for the next opening.
orb::Ref<toastDialogMessage> copiedToast(GameObject& panel) {
  orb::Transform* parent = panel.transform().parent();
  GameObject* holder = GameObject::create("SettingsToast", orb::Activation::Active, parent);
  holder->addComponent<orb::RectTransform>();
  auto* toast = holder->addComponent<toastDialogMessage>();
  GameObject* box = child("ToastBox", holder, orb::Activation::Inactive);
  box->addComponent<orb::RectTransform>();
  toast->image = box->addComponent<orb::Image>();
  toast->dialog = box;
  toast->txt = scenekit::text("ToastText", box);
  return toast;
}

void addresses(PanelSettingsManager& settings) {
  const auto& values = orb::Service<orb::Settings>::get();
  settings.urlShare = values.getString("store.web");
  settings.urlRate = values.getString("store.android");
  settings.urlTumbleway = values.getString("store.tumbleway.android");
  settings.urlPrivacy = values.getString("ads.policyFolder") + kPrivacyPage;
}

void backgrounds(PanelSettingsManager& settings, GameObject& panel) {
  settings.BackPanelImg = panel.getComponent<orb::Image>();
  settings.espNormlImg = picture("settings_main", "es");
  settings.ingNormlImg = picture("settings_main", "en");
  settings.esControllerImg = picture("settings_controller", "es");
  settings.ingControllerImg = picture("settings_controller", "en");
}

}  // namespace

void buildSettingsPanel(GameObject& panel) {
  auto* settings = panel.addComponent<PanelSettingsManager>();
  backgrounds(*settings, panel);
  addresses(*settings);
  GameObject* mainPage = page("MainSettings", &panel);
  mainButtons(*settings, mainPage);
  settings->mainSettingsPanel = mainPage;
  GameObject* controllerPage = page("ControllerSettings", &panel);
  joystickButtons(controllerPage);
  settings->controllerSettingsPanel = controllerPage;
  button("CloseButton", &panel, call(*settings, &PanelSettingsManager::closePanel));
  settings->toast = copiedToast(panel);
  // Where the iOS build asks to track the player; it asks nothing here.
  GameObject::create("AppTrackingConsent")->addComponent<AppTrackingConsent>();
}
