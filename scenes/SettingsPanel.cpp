/*
 * Builds the contents of the settings panel and connects them to PanelSettingsManager, which is
 * added to the panel first because the handlers and references are tied to it. The panel becomes a
 * full-screen shade with a card on it; the card carries the main page, the controller page and a
 * close button above both. Main page presses go to the manager, while the two joystick buttons are
 * handled by components of their own. The manager also receives the pages, their background
 * pictures, the link addresses and the toast, which lives beside the panel.
 */
#include "scenes/SettingsPanel.h"

#include <memory>
#include <string>
#include <utility>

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

// Joined straight onto the "ads.policyFolder" setting, so that value must bring its own trailing
// separator.
constexpr const char* kPrivacyPage = "orbwright_privacy.html";

using Picture = std::shared_ptr<const orb::Sprite>;

// "Sprites/Settings/<stem>_es" or "_en".
Picture picture(const std::string& stem, const char* language) {
  return orb::Service<orb::Resources>::get().loadSprite("Sprites/Settings/" + stem + "_" +
                                                        language);
}

// The panel's card, rows and frame, in canvas units.
constexpr float kPanelHeight = 940;
// The heading ends 120 units down, so the first row starts 30 below it. The seventh row (index 6)
// starts at 150 + 6 * 106 = 786 and ends at 878, inside the 940 of the card; an eighth would end
// at 984, outside it.
constexpr float kFirstRow = 150;
constexpr float kRowHeight = 92;
constexpr float kRowGap = 14;
constexpr float kRowSide = 40;
constexpr float kControllerRowHeight = 120;
constexpr float kCaptionGap = 24;
constexpr float kCaptionWidth = 300;

// Assumes that the rows above have the same height as this one, so one page must not mix heights.
// Row 3 of the main page starts at 150 + 3 * (92 + 14) = 468; row 1 of the controller page, 120
// high, starts at 150 + 134 = 284.
float rowTop(int index, float height = kRowHeight) {
  return kFirstRow + static_cast<float>(index) * (height + kRowGap);
}

// A page over the whole panel, headed by its name.
GameObject* page(const std::string& name, GameObject* panel, std::string heading) {
  GameObject* object = child(name, panel);
  scenekit::fill(object);
  orb::Text* title = scenekit::text("Heading", object, std::move(heading));
  // The close button reaches 20 + 96 = 116 units in from the card's right edge, so 130 keeps the
  // heading clear of it; the same inset on the left keeps the heading centred.
  scenekit::band(&title->gameObject(), 30, 90, 130);
  scenekit::style(title, scenekit::kHeadingFont, scenekit::kCream);
  return object;
}

// A cream row across the page with its caption on the left.
void row(GameObject* object, int index, std::string caption) {
  // The button itself becomes the row, so a press anywhere along it counts, unlike the picture
  // rows, whose plate lets presses through.
  scenekit::band(object, rowTop(index), kRowHeight, kRowSide);
  scenekit::face(object, scenekit::kCream);
  orb::Text* label = scenekit::text("Caption", object, std::move(caption));
  scenekit::fill(&label->gameObject(), {32, 0, 16, 0});
  // dress() would centre the caption, so the label is made and styled here instead.
  scenekit::style(label, scenekit::kButtonFont, scenekit::kInk, orb::TextAlignment::MiddleLeft);
}

// The cream row behind a picture button; made before the button, so that it draws under it.
void rowPlate(const std::string& name, GameObject* page, float top, float height) {
  // The plate belongs to the page and not to the button, because a child of the button would draw
  // over its picture.
  scenekit::band(scenekit::picture(name, page, "panel"), top, height, kRowSide);
}

// A picture button at the left of its row, captioned to its right; the caption takes presses for
// the button.
void pictureRow(GameObject* object, float top, orb::Vec2 size, std::string caption) {
  scenekit::pin(object, {0, 1}, {kRowSide, -top}, size);
  orb::Text* label = scenekit::text("Caption", object, std::move(caption));
  orb::RectTransform& r = scenekit::rect(&label->gameObject());
  // Anchored to the button's right edge and as high as the button, so the caption lies outside the
  // button's rectangle but moves with it. In the sound row the button covers 40 to 132 and the
  // caption 156 to 456.
  r.anchorMin = {1, 0};
  r.anchorMax = {1, 1};
  r.pivot = {0, 0.5f};
  r.anchoredPosition = {kCaptionGap, 0};
  r.sizeDelta = {kCaptionWidth, 0};
  scenekit::style(label, scenekit::kButtonFont, scenekit::kInk, orb::TextAlignment::MiddleLeft);
}

// The button's Image gets no sprite here: AnimateSoundImageUpdate is given the on and off pictures
// in both languages.
void soundSwitch(PanelSettingsManager& settings, GameObject* mainPage) {
  rowPlate("SoundRow", mainPage, rowTop(0), kRowHeight);
  GameObject* object =
      button("SoundButton", mainPage, call(settings, &PanelSettingsManager::Sonido));
  pictureRow(object, rowTop(0), {kRowHeight, kRowHeight}, scenekit::words("Sound", "Sonido"));
  auto* pictures = object->addComponent<AnimateSoundImageUpdate>();
  pictures->EsOnSound = picture("sound_on", "es");
  pictures->EsOffSound = picture("sound_off", "es");
  pictures->EnOnSound = picture("sound_on", "en");
  pictures->EnOffSound = picture("sound_off", "en");
}

// The number passed to row() is the row's fixed place, with 0 taken by the sound switch. Inserting
// a row means renumbering those below it, and hiding one would leave a gap rather than move the
// others up.
void mainButtons(PanelSettingsManager& settings, GameObject* mainPage) {
  soundSwitch(settings, mainPage);
  using scenekit::words;
  row(button("ShareButton", mainPage, call(settings, &PanelSettingsManager::shareapp)), 1,
      words("Share", "Compartir"));
  row(button("PrivacyButton", mainPage, call(settings, &PanelSettingsManager::mostrarPrivacidad)),
      2, words("Privacy", "Privacidad"));
  row(button("RateButton", mainPage, call(settings, &PanelSettingsManager::clickRateus)), 3,
      words("Rate us", "Valóranos"));
  row(button("TumblewayButton", mainPage, call(settings, &PanelSettingsManager::OpenTumbleway)), 4,
      words("More games", "Más juegos"));
  // Kept in a variable because this button carries a GDPRButton as well as its press handler.
  GameObject* consent =
      button("ConsentButton", mainPage, call(settings, &PanelSettingsManager::AdSettings));
  consent->addComponent<GDPRButton>();
  row(consent, 5, words("Ad consent", "Consentimiento"));
  row(button("ControllerButton", mainPage,
             call(settings, &PanelSettingsManager::openControllerSettings)),
      6, words("Controller", "Controles"));
}

// A button whose own component `T` handles its press.
template <class T>
T* buttonOf(const std::string& name, GameObject* parent, void (T::*handler)()) {
  // T is deduced from the handler, so callers need not name it. The component has to be added
  // before the listener, which holds a reference to it; it is returned so that the caller can set
  // its pictures.
  GameObject* object = child(name, parent);
  object->addComponent<orb::RectTransform>();
  object->addComponent<orb::Image>()->preserveAspect = true;
  T* component = object->addComponent<T>();
  object->addComponent<orb::Button>()->addListener(call(*component, handler));
  return component;
}

void joystickButtons(GameObject* controllerPage) {
  const orb::Vec2 size{200, kControllerRowHeight};
  // Both rows must pass the taller height: the tops come out at 150 and 284, which leaves the
  // usual gap of 14 between the 120-high plates.
  const float sideTop = rowTop(0, kControllerRowHeight);
  const float radiusTop = rowTop(1, kControllerRowHeight);
  rowPlate("SideRow", controllerPage, sideTop, size.y);
  rowPlate("RadiusRow", controllerPage, radiusTop, size.y);
  auto* side = buttonOf("JoystickSideButton", controllerPage,
                        &ControllerPositionManager::ButtonChangeStatePressed);
  pictureRow(&side->gameObject(), sideTop, size,
             scenekit::words("Joystick side", "Lado del joystick"));
  // As with the sound switch, both languages are handed over and none is chosen here.
  side->EsLeft = picture("joystick_left", "es");
  side->EnLeft = picture("joystick_left", "en");
  side->EsRight = picture("joystick_right", "es");
  side->EnRight = picture("joystick_right", "en");
  auto* radius = buttonOf("JoystickRadiusButton", controllerPage,
                          &ControllerExtendedManager::ButtonChangeStatePressed);
  pictureRow(&radius->gameObject(), radiusTop, size,
             scenekit::words("Wide joystick", "Joystick amplio"));
  radius->EsOn = picture("joystick_extended_on", "es");
  radius->EnOn = picture("joystick_extended_on", "en");
  radius->EsOff = picture("joystick_extended_off", "es");
  radius->EnOff = picture("joystick_extended_off", "en");
}

// Beside the panel rather than inside it: hiding the panel would stop a toast half-way and leave
// its box on screen for the next opening.
orb::Ref<toastDialogMessage> copiedToast(GameObject& panel) {
  // The panel must already be in the canvas, since the toast is placed under the same parent.
  // Being added after the panel, it also draws over it.
  orb::Transform* parent = panel.transform().parent();
  GameObject* holder = GameObject::create("SettingsToast", orb::Activation::Active, parent);
  // The holder spans the parent, so the box below is measured from the screen's bottom edge:
  // centred, 520 wide, from 160 to 270 units up.
  scenekit::fill(holder);
  auto* toast = holder->addComponent<toastDialogMessage>();
  // Only the box starts hidden. The toast component sits on the holder, which stays active while
  // the box is off.
  GameObject* box = child("ToastBox", holder, orb::Activation::Inactive);
  box->addComponent<orb::RectTransform>();
  scenekit::pin(box, {0.5f, 0}, {0, 160}, {520, 110});
  toast->image = box->addComponent<orb::Image>();
  toast->dialog = box;
  // The toast fades its box and text in white; the dark plate inside keeps the text readable.
  scenekit::fill(scenekit::picture("ToastPlate", box, "toast"), {6, 6, 6, 6});
  // Made after the plate so that the words draw on top of it.
  toast->txt = scenekit::text("ToastText", box);
  return toast;
}

// Read once, while the panel is built; later changes to the settings do not reach these copies.
void addresses(PanelSettingsManager& settings) {
  const auto& values = orb::Service<orb::Settings>::get();
  settings.urlShare = values.getString("store.web");
  settings.urlRate = values.getString("store.android");
  settings.urlTumbleway = values.getString("store.tumbleway.android");
  settings.urlPrivacy = values.getString("ads.policyFolder") + kPrivacyPage;
}

// The card must already have its Image. No page picture is put on it here: the manager gets the
// Image and a picture for each page in each language.
void backgrounds(PanelSettingsManager& settings, GameObject& card) {
  settings.BackPanelImg = card.getComponent<orb::Image>();
  settings.espNormlImg = picture("settings_main", "es");
  settings.ingNormlImg = picture("settings_main", "en");
  settings.esControllerImg = picture("settings_controller", "es");
  settings.ingControllerImg = picture("settings_controller", "en");
}

}  // namespace

void buildSettingsPanel(GameObject& panel) {
  auto* settings = panel.addComponent<PanelSettingsManager>();
  // The panel shades the whole screen and takes the presses that miss its card. The card is an
  // image of its own over the shade, so that the shaded screen shows at its rounded corners.
  scenekit::fill(&panel);
  // Relies on the caller having given the panel an Image; a missing one would be a null
  // dereference.
  panel.getComponent<orb::Image>()->setColor(scenekit::kShade);
  GameObject* card = scenekit::child("Card", &panel);
  // card() needs the RectTransform and backgrounds() the Image, so both are added before either is
  // called.
  card->addComponent<orb::RectTransform>();
  card->addComponent<orb::Image>();
  scenekit::card(card, kPanelHeight);
  backgrounds(*settings, *card);
  addresses(*settings);
  GameObject* mainPage = page("MainSettings", card, scenekit::words("Settings", "Ajustes"));
  mainButtons(*settings, mainPage);
  settings->mainSettingsPanel = mainPage;
  GameObject* controllerPage =
      page("ControllerSettings", card, scenekit::words("Controller", "Controles"));
  joystickButtons(controllerPage);
  settings->controllerSettingsPanel = controllerPage;
  // A child of the card, made after the pages, so it shows over whichever page is open and needs
  // no copy on each.
  GameObject* close =
      button("CloseButton", card, call(*settings, &PanelSettingsManager::closePanel));
  scenekit::pin(close, {1, 1}, {-20, -20}, {96, 96});
  scenekit::dress(close, scenekit::kBerry, "✕", scenekit::kCream, scenekit::kHeadingFont);
  settings->toast = copiedToast(panel);
  // Where the iOS build asks to track the player; it asks nothing here.
  GameObject::create("AppTrackingConsent")->addComponent<AppTrackingConsent>();
}
