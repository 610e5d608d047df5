#include "scenes/GameScene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "game/AgentTypes.h"
#include "game/CameraMapPosition.h"
#include "game/CameraMovement.h"
#include "game/CharacterModels.h"
#include "game/CharacterMotion.h"
#include "game/ClueMapManager.h"
#include "game/CoinsController.h"
#include "game/GameController.h"
#include "game/IndicadorCarta.h"
#include "game/JoystickView.h"
#include "game/LevelConfiguration.h"
#include "game/MazeMetrics.h"
#include "game/MiniMap.h"
#include "game/NPCFollowing.h"
#include "game/PanelCartasManager.h"
#include "game/PickupFeedback.h"
#include "game/PlayerInteraction.h"
#include "game/PlayerUserControl.h"
#include "game/Timer.h"
#include "game/TimerImageManager.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/input/Joystick.h"
#include "platform/input/ThirdPersonCharacter.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/TutorialPanel.h"
#include "shell/LanguageRules.h"
#include "ui/DialogController.h"

namespace {

using orb::Activation;
using orb::GameObject;
using orb::Vec3;
using scenekit::button;
using scenekit::child;
using scenekit::panel;
using scenekit::text;

// The heroine's normal size, which her contacts keep pulling her towards from the start.
constexpr float kHeroineScale = 1.4f;
constexpr float kCatRadius = 0.2f;
constexpr float kCatHeight = 0.5f;
// A character's soft shadow: as wide as its body.
constexpr float kCharacterShadow = 0.45f;
// What the map camera and the minimap camera draw into; the map picture and the minimap show them.
constexpr const char* kMapTexture = "map";
constexpr const char* kMiniMapTexture = "minimap";
constexpr float kMiniMapSize = 6;
constexpr int kHudSortingOrder = 2;
// Pixels of the pictures they draw into, about as many as the map picture and the minimap show.
constexpr int kMapPixels = 1024;
constexpr int kMiniMapPixels = 256;

orb::NavMeshSurface* surface(const std::string& name, int agentType, float radius, float height) {
  auto* nav = GameObject::create(name)->addComponent<orb::NavMeshSurface>();
  nav->setAgentTypeId(agentType);
  nav->setAgentRadius(radius);
  nav->setAgentHeight(height);
  return nav;
}

// A character's model standing on the object's origin, with its soft shadow, and the motion
// that makes it bob and sway as it goes.
CharacterMotion* characterModel(GameObject* object, const Model& model) {
  orb::MeshRenderer* mesh = showModel(*object, model);
  mesh->material().shadowRadius = kCharacterShadow;
  auto* motion = object->addComponent<CharacterMotion>();
  motion->body = mesh;
  return motion;
}

orb::Animator* heroineAnimator(GameObject* heroine) {
  auto* animator = heroine->addComponent<orb::Animator>();
  animator->addState("Idle1", 2, true);
  animator->addState("Correr", 0.8, true);
  animator->addState("Remolino", 2, false);
  animator->addState("Win", 2, false);
  animator->addState("Muerte", 2, false);
  return animator;
}

// Inactive until the level run starts play.
GameObject* heroine() {
  GameObject* mirela = GameObject::create("Mirela", Activation::Inactive);
  mirela->setTag("mirela");
  mirela->transform().setLocalScale(Vec3::one() * kHeroineScale);
  auto* body = mirela->addComponent<orb::Rigidbody>();
  body->setFreezeRotation(true, true, true);
  auto* capsule = mirela->addComponent<orb::CapsuleCollider>();
  capsule->setRadius(maze::kHeroineRadius);
  capsule->setHeight(maze::kHeroineHeight);
  capsule->setCenter({0, maze::kHeroineHeight / 2, 0});
  characterModel(mirela, CharacterModels::heroine());
  return mirela;
}

// Where the cat may stand around the heroine: behind her first, then at her sides and in front.
std::array<GameObject*, 4> catAnchors(GameObject* mirela) {
  const std::array<Vec3, 4> offsets{Vec3{0, 0, -0.7f}, Vec3{-0.7f, 0, 0}, Vec3{0.7f, 0, 0},
                                    Vec3{0, 0, 0.7f}};
  std::array<GameObject*, 4> anchors{};
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    anchors[i] = child("CatAnchor" + std::to_string(i + 1), mirela);
    anchors[i]->transform().setLocalPosition(offsets[i]);
  }
  return anchors;
}

GameObject* cat(GameObject* mirela) {
  GameObject* gato = GameObject::create("Cat", Activation::Inactive);
  auto* agent = gato->addComponent<orb::NavMeshAgent>();
  agent->setAgentTypeId(kCatAgentType);
  agent->setRadius(kCatRadius);
  agent->setHeight(kCatHeight);
  // The agent moves it; the body only follows and pushes.
  gato->addComponent<orb::Rigidbody>()->setKinematic(true);
  auto* capsule = gato->addComponent<orb::CapsuleCollider>();
  capsule->setRadius(kCatRadius);
  capsule->setHeight(kCatHeight);
  capsule->setCenter({0, kCatHeight / 2, 0});
  CharacterMotion* motion = characterModel(gato, CharacterModels::cat());
  // Small legs: quick short steps.
  motion->stepsPerSecond = 6;
  motion->bobHeight = 0.03f;
  auto* follow = gato->addComponent<NPCFollowing>();
  follow->character = gato->addComponent<orb::ThirdPersonCharacter>();
  follow->agent = agent;
  follow->ThePlayer = mirela;
  const std::array<GameObject*, 4> anchors = catAnchors(mirela);
  follow->PositionPlayer = anchors[0];
  follow->PositionPlayer2 = anchors[1];
  follow->PositionPlayer3 = anchors[2];
  follow->PositionPlayer4 = anchors[3];
  return gato;
}

GameObject* mainCamera(GameObject* mirela) {
  GameObject* object = GameObject::create("Main Camera");
  object->setTag("MainCamera");
  object->transform().setRotation(orb::Quat::euler(55, 0, 0));
  object->addComponent<orb::Camera>();
  auto* rig = object->addComponent<CameraMovement>();
  rig->personaje = mirela;
  rig->distanceY = 7;
  rig->distanceZ = 5;
  return object;
}

// Each framing fits the largest maze of its levels, with a cell to spare around it.
struct MapFraming {
  int firstLevel;
  float size;
};
constexpr std::array<MapFraming, 7> kMapFramings{
    {{1, 7}, {3, 9}, {6, 13}, {11, 20}, {23, 25}, {31, 27}, {34, 33}},
};

void mapCamera() {
  GameObject* object = GameObject::create("MapCamera");
  object->transform().setRotation(orb::Quat::euler(90, 0, 0));
  auto* camera = object->addComponent<orb::Camera>();
  camera->setOrthographic(true);
  camera->setTarget(orb::RenderTarget{kMapTexture, kMapPixels, kMapPixels});
  GameObject* framing = GameObject::create("MapCameraAllLevels");
  framing->transform().setPosition({0, 40, 0});
  auto* positions = object->addComponent<CameraMapPosition>();
  for (std::size_t i = 0; i < kMapFramings.size(); ++i) {
    const int end =
        i + 1 < kMapFramings.size() ? kMapFramings[i + 1].firstLevel : GameController::MAXLEVELS;
    positions->levelRangeCamPositions.push_back(
        {kMapFramings[i].firstLevel, end, kMapFramings[i].size, framing});
  }
}

// Where the heads-up display sits: a column of badges down the top left corner (pause and level,
// clock, coins, cards) and one down the top right (minimap, more apps, the offer), so that the
// joystick's lower corners stay clear of buttons. The columns fit side by side on a portrait
// phone.
constexpr float kHudMargin = 20;
constexpr float kBadgeHeight = 86;
constexpr float kLevelTop = kHudMargin;
constexpr float kLevelHeight = 96;
constexpr float kClockTop = 130;
constexpr float kCoinsTop = 228;
constexpr float kCardsTop = 326;
constexpr float kCardsWidth = 296;
constexpr float kMiniMapSide = 190;
constexpr float kPictureFrame = 8;
constexpr float kRightColumnWidth = 210;
constexpr float kMoreAppsTop = 244;
constexpr float kOfferTop = 334;
constexpr float kPurseTop = 448;
constexpr orb::Vec2 kCardSize{54, 72};
constexpr int kBadgeFont = 44;
// Clue-map buttons sit at the sides, below the middle, clear of both columns.
constexpr orb::Vec2 kMapButtonSize{150, 150};
constexpr float kMapButtonDrop = -130;
constexpr float kMapPictureSide = 540;
// The cards of the pause, win and loss panels.
constexpr float kPanelCardHeight = 600;
constexpr orb::Vec2 kExitSize{170, 110};
constexpr float kExitsY = -170;
constexpr int kExitFont = 32;

using scenekit::words;

orb::Vec2 topLeft(float x, float top) {
  return {x, -top};
}

orb::Vec2 topRight(float top) {
  return {-kHudMargin, -top};
}

// One indicator of the card tally: the suit picture with its check mark over its corner.
GameObject* cardIndicator() {
  GameObject* object = GameObject::create("IndicadorCarta");
  object->addComponent<orb::RectTransform>();
  scenekit::pin(object, {0, 0.5f}, {}, kCardSize);
  auto* indicator = object->addComponent<IndicadorCarta>();
  indicator->image = object->addComponent<orb::Image>();
  GameObject* check = child("Check", object);
  check->addComponent<orb::RectTransform>();
  scenekit::pin(check, {1, 0}, {6, -6}, {28, 28});
  indicator->imageCheck = check->addComponent<orb::Image>();
  scenekit::look(check, "check");
  return object;
}

// A cream badge of the top left column.
GameObject* badge(GameObject* object, float top, float width) {
  scenekit::pin(object, {0, 1}, topLeft(kHudMargin, top), {width, kBadgeHeight});
  scenekit::look(object, "badge");
  return object;
}

void cardPanel(GameController& run, GameObject* canvas) {
  run.PanelCartas = badge(panel("PanelCartas", canvas), kCardsTop, kCardsWidth);
  GameObject* content = child("Content", run.PanelCartas.get());
  scenekit::fill(content);
  auto* row = content->addComponent<orb::HorizontalLayoutGroup>();
  row->spacing = 8;
  row->paddingLeft = 14;
  auto* tally = run.PanelCartas->addComponent<PanelCartasManager>();
  tally->Content = content;
  tally->Template = cardIndicator;
}

void coinPanel(GameController& run, GameObject* canvas) {
  run.PanelMonedas = badge(panel("PanelMonedas", canvas), kCoinsTop, 196);
  GameObject* coin = scenekit::picture("CoinIcon", run.PanelMonedas.get(), "coin");
  scenekit::pin(coin, {0, 0.5f}, {16, 0}, {52, 52});
  run.coinsText = text("CoinsText", run.PanelMonedas.get(), "0/0");
  scenekit::fill(&run.coinsText->gameObject(), {70, 0, 10, 0});
  scenekit::style(run.coinsText.get(), kBadgeFont, scenekit::kInk);
}

// The clock badge's pictures, "Sprites/<stem>_es" and "_en".
std::vector<Image_loc> timerBadges(const std::string& stem) {
  orb::Resources& resources = orb::Service<orb::Resources>::get();
  return {{orb::SystemLanguage::Spanish, resources.loadSprite("Sprites/" + stem + "_es")},
          {orb::SystemLanguage::English, resources.loadSprite("Sprites/" + stem + "_en")}};
}

// The clock badge: the time, beside a dial drawn as a filled sweep for the share of the countdown
// left (of the minute, counting up).
void clock(GameController& run, GameObject* canvas) {
  GameObject* object = child("TimerBadge", canvas);
  object->addComponent<orb::RectTransform>();
  object->addComponent<orb::Image>();
  badge(object, kClockTop, 226);
  GameObject* dial =
      scenekit::look(scenekit::plate("ClockFill", object, {}), "clock", scenekit::kLeaf);
  scenekit::pin(dial, {0, 0.5f}, {14, 0}, {58, 58});
  dial->getComponent<orb::Image>()->fillMethod = orb::FillMethod::Radial360;
  scenekit::fill(scenekit::picture("ClockFace", dial, "clock_face"));
  run.timerImage = object->addComponent<TimerImageManager>();
  run.timerImage->normalClockImgBase = timerBadges("timer_clock");
  run.timerImage->timeKeeperImgBase = timerBadges("timer_countdown");
  auto* timer = object->addComponent<Timer>();
  timer->timeText = text("TimeText", object, "00:00");
  timer->dial = dial->getComponent<orb::Image>();
  scenekit::fill(&timer->timeText->gameObject(), {80, 0, 10, 0});
  scenekit::style(timer->timeText.get(), kBadgeFont, scenekit::kInk);
  run.timer = timer;
}

// The pause button, its sign two cream bars.
void pauseButton(GameController& run, GameObject* canvas) {
  GameObject* pause = button("PauseButton", canvas, scenekit::call(run, &GameController::PauseBtn));
  scenekit::pin(pause, {0, 1}, topLeft(kHudMargin, kLevelTop), {kLevelHeight, kLevelHeight});
  scenekit::face(pause, scenekit::kBerry);
  scenekit::pin(scenekit::picture("PauseSign", pause, "icon_pause"), {0.5f, 0.5f}, {0, 4},
                {48, 48});
}

// Beside the pause button, the level's number under its label.
void levelBadge(GameController& run, GameObject* canvas) {
  const float x = kHudMargin + kLevelHeight + 14;
  GameObject* plate = scenekit::picture("LevelBadge", canvas, "badge");
  scenekit::pin(plate, {0, 1}, topLeft(x, kLevelTop), {112, kLevelHeight});
  orb::Text* label = text("LevelLabel", plate, words("LEVEL", "NIVEL"));
  scenekit::band(&label->gameObject(), 6, 28);
  scenekit::style(label, 24, scenekit::kBerry);
  run.NumLevelText = text("NumLevelText", canvas);
  scenekit::pin(&run.NumLevelText->gameObject(), {0, 1}, topLeft(x, kLevelTop + 32), {112, 62});
  scenekit::style(run.NumLevelText.get(), 50, scenekit::kInk);
}

// The card in the middle of a panel, under its heading.
void panelCard(GameObject* panel, std::string heading, std::string message = {}) {
  scenekit::fill(panel);
  panel->getComponent<orb::Image>()->setColor(scenekit::kShade);
  GameObject* card = scenekit::picture("Card", panel, "dialog_frame");
  scenekit::card(card, kPanelCardHeight);
  orb::Text* title = text("Heading", panel, std::move(heading));
  scenekit::card(&title->gameObject(), 110, 210, 30);
  scenekit::style(title, scenekit::kHeadingFont + 4, scenekit::kBerry);
  if (!message.empty()) {
    orb::Text* body = text("Message", panel, std::move(message));
    scenekit::card(&body->gameObject(), 140, 40, 40);
    scenekit::style(body, scenekit::kBodyFont, scenekit::kInk);
  }
}

GameObject* panelButton(GameObject* object, orb::Vec2 at, orb::Color colour, std::string caption) {
  scenekit::pin(object, {0.5f, 0.5f}, at, kExitSize);
  scenekit::dress(object, colour, std::move(caption), scenekit::kCream, kExitFont);
  return object;
}

// Buttons that leave the level, shared by the pause, win and loss panels, at `homeX` and
// `restartX` from the middle.
void exits(GameController& run, GameObject* owner, float homeX, float restartX) {
  panelButton(button("HomeButton", owner, scenekit::call(run, &GameController::home)),
              {homeX, kExitsY}, scenekit::kForest, words("⌂ Levels", "⌂ Niveles"));
  panelButton(button("RestartButton", owner, scenekit::call(run, &GameController::restart)),
              {restartX, kExitsY}, scenekit::kForest, words("↻ Retry", "↻ Repetir"));
}

void pausePanel(GameController& run, GameObject* canvas) {
  run.PanelPause = panel("PanelPause", canvas);
  panelCard(run.PanelPause.get(), words("Paused", "Pausa"));
  GameObject* resume =
      button("ResumeButton", run.PanelPause.get(), scenekit::call(run, &GameController::ResumeBtn));
  scenekit::pin(resume, {0.5f, 0.5f}, {0, 20}, {360, 130});
  scenekit::dress(resume, scenekit::kBerry, words("▶ Resume", "▶ Seguir"), scenekit::kCream,
                  scenekit::kHeadingFont - 8);
  exits(run, run.PanelPause.get(), -95, 95);
}

void winPanel(GameController& run, GameObject* canvas) {
  run.panelWin = panel("PanelWin", canvas);
  panelCard(run.panelWin.get(), words("Well done!", "¡Muy bien!"));
  GameObject* starsPicture = child("NumStars", run.panelWin.get());
  starsPicture->addComponent<orb::RectTransform>();
  scenekit::pin(starsPicture, {0.5f, 0.5f}, {0, 40}, {390, 130});
  run.numStarsImg = starsPicture->addComponent<orb::Image>();
  run.numStarsImg->preserveAspect = true;
  panelButton(button("NextLevelButton", run.panelWin.get(),
                     scenekit::call(run, &GameController::nextLevel)),
              {185, kExitsY}, scenekit::kBerry, words("Next ▶", "Sigue ▶"));
  exits(run, run.panelWin.get(), -185, 0);
}

GameObject* lossPanel(GameController& run, GameObject* canvas, const std::string& name,
                      std::string heading, std::string message) {
  GameObject* object = panel(name, canvas);
  panelCard(object, std::move(heading), std::move(message));
  exits(run, object, -95, 95);
  return object;
}

// The clue-map button sits on the side away from the joystick.
void mapSides(GameController& run, GameObject* canvas) {
  run.panelMapDer = panel("PanelMapDer", canvas);
  scenekit::pin(run.panelMapDer.get(), {1, 0.5f}, {-kHudMargin, kMapButtonDrop}, kMapButtonSize);
  run.panelMapIzq = panel("PanelMapIzq", canvas);
  scenekit::pin(run.panelMapIzq.get(), {0, 0.5f}, {kHudMargin, kMapButtonDrop}, kMapButtonSize);
  for (GameObject* side : {run.panelMapDer.get(), run.panelMapIzq.get()}) {
    scenekit::look(side, "panel");
  }
}

// The windows that stop play, over everything else on the canvas.
void panels(GameController& run, GameObject* canvas) {
  pausePanel(run, canvas);
  winPanel(run, canvas);
  run.panelLooseQueen = lossPanel(run, canvas, "PanelLooseQueen", words("Caught!", "¡Atrapada!"),
                                  words("The Queen caught you.", "La Reina te ha atrapado."));
  run.panelLooseClock =
      lossPanel(run, canvas, "PanelLooseClock", words("Time's up!", "¡Sin tiempo!"),
                words("The clock ran out.", "El reloj ha llegado a cero."));
}

// Just under the map picture, centred.
void underPicture(GameObject* object) {
  orb::RectTransform& r = scenekit::rect(object);
  r.anchorMin = r.anchorMax = {0.5f, 0};
  r.pivot = {0.5f, 1};
  r.anchoredPosition = {0, -24};
  r.sizeDelta = {180, 84};
}

// The countdown on a plate under the map picture; the map shows only while it counts.
orb::Text* mapCountdown(GameObject* picture) {
  underPicture(scenekit::picture("TimePlate", picture, "badge"));
  orb::Text* countdown = text("TextoTiempo", picture);
  underPicture(&countdown->gameObject());
  return scenekit::style(countdown, scenekit::kHeadingFont, scenekit::kBerry);
}

// The map picture over the middle of the screen, with its countdown under it, hidden until a
// reward shows it; the clue-map button on either side drives it.
void clueMap(GameController& run, GameObject* canvas) {
  GameObject* picture = panel("MapRender", canvas);
  scenekit::pin(picture, {0.5f, 0.5f}, {0, 40}, {kMapPictureSide, kMapPictureSide});
  picture->getComponent<orb::Image>()->picture = kMapTexture;
  scenekit::frame(picture, 10, scenekit::kCream);
  orb::Text* countdown = mapCountdown(picture);
  countdown->setEnabled(false);
  auto* manager = child("ClueMapManager", canvas)->addComponent<ClueMapManager>();
  manager->MapRender = picture;
  manager->textoTiempo = countdown;
  for (GameObject* side : {run.panelMapDer.get(), run.panelMapIzq.get()}) {
    GameObject* mapButton = button(
        "MapButton", side, scenekit::call(*manager, &ClueMapManager::OnWatchMoreButtonClick));
    scenekit::fill(mapButton, {10, 10, 10, 10});
    scenekit::dress(mapButton, scenekit::kBerry, words("▶ Map", "▶ Mapa"));
  }
}

// The offer of a rewarded ad in a dialog; its reward goes to whoever hears rewards then (the coin
// purse, and the clue map while it waits for one).
void offerRewardedAd() {
  DialogController* dialogs = DialogController::instance.get();
  if (dialogs == nullptr) {
    orb::Log::warning("GameScene: no DialogController to offer the rewarded ad");
    return;
  }
  const bool spanish = LanguageRules::isSpanish();
  dialogs->ShowIncenDialog(spanish ? "¿Ver un vídeo?" : "Watch a video?",
                           spanish ? "Mira un vídeo corto y consigue tu recompensa."
                                   : "Watch a short video to get your reward.");
}

// The coin purse pays a coin for each rewarded ad watched to the end, so an offer accepted while
// the clue map is not waiting still rewards the player. It needs the mediation's events.
void coinPurse(GameObject* offerButton, GameObject* canvas) {
  if (!PubliController::publiController) {
    return;
  }
  // The purse adds the networks that have an ad ready to this caption.
  orb::Text* caption = text("OfferCaption", offerButton, "Mostrar Incentivado Admob (+1 Coin)");
  scenekit::fill(&caption->gameObject(), {8, 10, 8, 0});
  scenekit::style(caption, 20, scenekit::kInk);
  GameObject* plate = scenekit::picture("PurseBadge", canvas, "toast");
  scenekit::pin(plate, {1, 1}, topRight(kPurseTop), {kRightColumnWidth, 46});
  orb::Text* balance = text("CoinsPurse", canvas);
  scenekit::pin(&balance->gameObject(), {1, 1}, topRight(kPurseTop), {kRightColumnWidth, 46});
  scenekit::style(balance, 28, scenekit::kCream);
  auto* purse = balance->gameObject().addComponent<CoinsController>();
  purse->botonRecompensa = offerButton;
}

// The minimap, framed in the top right corner.
void miniMapPicture(GameObject* canvas) {
  GameObject* picture = child("MiniMap", canvas);
  picture->addComponent<orb::RectTransform>();
  const float inset = kHudMargin + kPictureFrame;
  scenekit::pin(picture, {1, 1}, {-inset, -inset}, {kMiniMapSide, kMiniMapSide});
  picture->addComponent<orb::Image>()->picture = kMiniMapTexture;
  scenekit::frame(picture, kPictureFrame, scenekit::kCream);
}

// A small overhead camera above the heroine, for the minimap.
void miniMapCamera(GameObject* mirela) {
  GameObject* object = GameObject::create("MiniMapCamera");
  object->transform().setRotation(orb::Quat::euler(90, 0, 0));
  auto* camera = object->addComponent<orb::Camera>();
  camera->setOrthographic(true);
  camera->setOrthographicSize(kMiniMapSize);
  camera->setTarget(orb::RenderTarget{kMiniMapTexture, kMiniMapPixels, kMiniMapPixels});
  object->addComponent<MiniMap>()->target = mirela;
}

// The more-apps button and the rewarded-ad offer, under the minimap.
void rightColumn(GameController& run, GameObject* canvas) {
  GameObject* more =
      button("MoreAppsButton", canvas, scenekit::call(run, &GameController::MoreAppsPressed));
  scenekit::pin(more, {1, 1}, topRight(kMoreAppsTop), {kRightColumnWidth, 76});
  scenekit::dress(more, scenekit::kForest, words("More games", "Más juegos"), scenekit::kCream, 30);
  GameObject* offer = button("IncenOfferButton", canvas, offerRewardedAd);
  scenekit::pin(offer, {1, 1}, topRight(kOfferTop), {kRightColumnWidth, 100});
  scenekit::face(offer, scenekit::kGold);
  coinPurse(offer, canvas);
}

// In drawing order: the badges, the pictures and the side buttons, then the tutorial and the
// windows that stop play.
void hud(GameController& run, GameObject* canvas) {
  pauseButton(run, canvas);
  levelBadge(run, canvas);
  clock(run, canvas);
  coinPanel(run, canvas);
  cardPanel(run, canvas);
  rightColumn(run, canvas);
  mapSides(run, canvas);
  miniMapPicture(canvas);
  clueMap(run, canvas);
  run.panelTutos = panel("PanelTutos", canvas);
  panels(run, canvas);
}

// The joystick canvas holds the base, which holds the control "Movement"; all hidden until the
// level run places and shows them.
GameObject* joystick(GameController& run) {
  run.JoystickCanvas = GameObject::create("JoystickCanvas", Activation::Inactive);
  run.JoystickCanvas->addComponent<orb::Canvas>()->sortingOrder = 1;
  GameObject* base = child("JoystickBase", run.JoystickCanvas.get());
  base->addComponent<orb::RectTransform>();
  scenekit::look(base, "joystick_base");
  GameObject* movement = child("Movement", base, Activation::Inactive);
  auto* knob = movement->addComponent<orb::RectTransform>();
  scenekit::look(movement, "joystick_knob");
  auto* view = base->addComponent<JoystickView>();
  view->stick = movement->addComponent<orb::Joystick>();
  view->knob = knob;
  run.Joystick = movement;
  return base;
}

void characters(GameController& run, GameObject* joystickBase) {
  GameObject* mirela = heroine();
  run.Player = mirela;
  run.Cat = cat(mirela);
  GameObject* camera = mainCamera(mirela);
  auto* interaction = mirela->addComponent<PlayerInteraction>();
  interaction->mirelAnimation = heroineAnimator(mirela);
  mirela->getComponent<CharacterMotion>()->animator = interaction->mirelAnimation;
  mirela->addComponent<PickupFeedback>()->interaction = interaction;
  mirela->addComponent<orb::ThirdPersonCharacter>();
  mirela->addComponent<PlayerUserControl>();
  interaction->gatoPrincipal = run.Cat;
  interaction->cameraPrincipal = camera;
  interaction->baseJoystick = joystickBase;
  interaction->joystick = run.Joystick;
}

}  // namespace

std::shared_ptr<const LevelConfiguration> loadLevelCatalogue(CatalogueFault fault) {
  const auto file = orb::Service<orb::Resources>::get().assetsFolder() / kLevelCatalogueAsset;
  LevelConfigurationLoad load = LevelConfiguration::load(file);
  if (!load) {
    if (fault == CatalogueFault::Log) {
      orb::Log::error("GameScene: " + load.error);
    }
    return nullptr;
  }
  return std::make_shared<const LevelConfiguration>(std::move(*load.configuration));
}

void buildGameScene() {
  GameObject* runObject = GameObject::create("GameController", Activation::Inactive);
  auto* run = runObject->addComponent<GameController>();
  run->Configuration = loadLevelCatalogue(CatalogueFault::Log);
  run->catmeshSurface = surface("CatNavMesh", kCatAgentType, kCatRadius, kCatHeight);
  run->queenMeshSurface =
      surface("QueenNavMesh", kQueenAgentType, maze::kQueenRadius, maze::kQueenHeight);
  scenekit::eventSystem();
  GameObject* canvas = GameObject::create("Canvas");
  // Over the joystick's canvas, so that the windows that stop play cover the joystick too.
  canvas->addComponent<orb::Canvas>()->sortingOrder = kHudSortingOrder;
  hud(*run, canvas);
  buildTutorialPanel(*run->panelTutos, run->Configuration.get());
  characters(*run, joystick(*run));
  run->Player->getComponent<PlayerInteraction>()->controller = run;
  mapCamera();
  miniMapCamera(run->Player.get());
  // Last: its creation sets the level up over everything above.
  runObject->setActive(true);
}
