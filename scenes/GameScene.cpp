#include "scenes/GameScene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ads/PubliController.h"
#include "game/AgentTypes.h"
#include "game/CameraMapPosition.h"
#include "game/CameraMovement.h"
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
constexpr orb::Color kHeroineColour{0.35f, 0.60f, 0.95f, 1};
// What the map camera and the minimap camera draw into; the map picture and the minimap show them.
constexpr const char* kMapTexture = "map";
constexpr const char* kMiniMapTexture = "minimap";
constexpr float kMiniMapSize = 6;
// The joystick: a faint base under a brighter knob, both see-through over the maze.
constexpr orb::Color kJoystickBaseColour{1, 1, 1, 0.3f};
constexpr orb::Color kJoystickKnobColour{1, 1, 1, 0.75f};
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

// A capsule mesh that covers the object's capsule collider.
void capsuleMesh(GameObject* object, const orb::CapsuleCollider& capsule, orb::Color colour) {
  auto* mesh = object->addComponent<orb::MeshRenderer>();
  mesh->setMesh(orb::Mesh::primitive(orb::PrimitiveShape::Capsule));
  mesh->setSize(orb::capsuleSize(capsule.radius(), capsule.height()));
  mesh->setCenter(capsule.center());
  mesh->material().color = colour;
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
  capsuleMesh(mirela, *capsule, kHeroineColour);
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
  capsuleMesh(gato, *capsule, maze::kCatColour);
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

void mapCamera() {
  GameObject* object = GameObject::create("MapCamera");
  object->transform().setRotation(orb::Quat::euler(90, 0, 0));
  auto* camera = object->addComponent<orb::Camera>();
  camera->setOrthographic(true);
  camera->setTarget(orb::RenderTarget{kMapTexture, kMapPixels, kMapPixels});
  GameObject* framing = GameObject::create("MapCameraAllLevels");
  framing->transform().setPosition({0, 40, 0});
  object->addComponent<CameraMapPosition>()->levelRangeCamPositions.push_back(
      {1, GameController::MAXLEVELS, 20, framing});
}

// One indicator of the card tally: the suit picture with its check mark over it.
GameObject* cardIndicator() {
  GameObject* object = GameObject::create("IndicadorCarta");
  object->addComponent<orb::RectTransform>()->sizeDelta = {80, 110};
  auto* indicator = object->addComponent<IndicadorCarta>();
  indicator->image = object->addComponent<orb::Image>();
  GameObject* check = child("Check", object);
  check->addComponent<orb::RectTransform>();
  indicator->imageCheck = check->addComponent<orb::Image>();
  return object;
}

void cardPanel(GameController& run, GameObject* canvas) {
  run.PanelCartas = panel("PanelCartas", canvas);
  GameObject* content = child("Content", run.PanelCartas.get());
  content->addComponent<orb::RectTransform>();
  content->addComponent<orb::HorizontalLayoutGroup>()->spacing = 10;
  auto* tally = run.PanelCartas->addComponent<PanelCartasManager>();
  tally->Content = content;
  tally->Template = cardIndicator;
}

void coinPanel(GameController& run, GameObject* canvas) {
  run.PanelMonedas = panel("PanelMonedas", canvas);
  run.coinsText = text("CoinsText", run.PanelMonedas.get(), "0/0");
}

void clock(GameController& run, GameObject* canvas) {
  GameObject* badge = child("TimerBadge", canvas);
  badge->addComponent<orb::RectTransform>();
  badge->addComponent<orb::Image>();
  run.timerImage = badge->addComponent<TimerImageManager>();
  auto* timer = badge->addComponent<Timer>();
  timer->timeText = text("TimeText", badge, "00:00");
  run.timer = timer;
}

// Buttons that leave the level, shared by the pause, win and loss panels.
void exits(GameController& run, GameObject* owner) {
  button("HomeButton", owner, scenekit::call(run, &GameController::home));
  button("RestartButton", owner, scenekit::call(run, &GameController::restart));
}

void panels(GameController& run, GameObject* canvas) {
  run.PanelPause = panel("PanelPause", canvas);
  button("ResumeButton", run.PanelPause.get(), scenekit::call(run, &GameController::ResumeBtn));
  exits(run, run.PanelPause.get());

  run.panelWin = panel("PanelWin", canvas);
  GameObject* starsPicture = child("NumStars", run.panelWin.get());
  starsPicture->addComponent<orb::RectTransform>();
  run.numStarsImg = starsPicture->addComponent<orb::Image>();
  button("NextLevelButton", run.panelWin.get(), scenekit::call(run, &GameController::nextLevel));
  exits(run, run.panelWin.get());

  run.panelLooseQueen = panel("PanelLooseQueen", canvas);
  exits(run, run.panelLooseQueen.get());
  run.panelLooseClock = panel("PanelLooseClock", canvas);
  exits(run, run.panelLooseClock.get());

  // The clue-map button sits on the side away from the joystick.
  run.panelMapDer = panel("PanelMapDer", canvas);
  run.panelMapIzq = panel("PanelMapIzq", canvas);
  run.panelTutos = panel("PanelTutos", canvas);
}

// The map picture over the middle of the screen, with its countdown on it, hidden until a reward
// shows it; the clue-map button on either side drives it.
void clueMap(GameController& run, GameObject* canvas) {
  GameObject* picture = panel("MapRender", canvas);
  picture->getComponent<orb::RectTransform>()->sizeDelta = {900, 900};
  orb::Text* countdown = text("TextoTiempo", picture);
  countdown->setFontSize(64);
  countdown->setEnabled(false);
  auto* manager = child("ClueMapManager", canvas)->addComponent<ClueMapManager>();
  manager->MapRender = picture;
  manager->textoTiempo = countdown;
  for (GameObject* side : {run.panelMapDer.get(), run.panelMapIzq.get()}) {
    button("MapButton", side, scenekit::call(*manager, &ClueMapManager::OnWatchMoreButtonClick));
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
  text("OfferCaption", offerButton, "Mostrar Incentivado Admob (+1 Coin)");
  orb::Text* balance = text("CoinsPurse", canvas);
  auto* purse = balance->gameObject().addComponent<CoinsController>();
  purse->botonRecompensa = offerButton;
}

// A small overhead camera above the heroine, shown in a corner of the screen.
void miniMap(GameObject* mirela, GameObject* canvas) {
  GameObject* object = GameObject::create("MiniMapCamera");
  object->transform().setRotation(orb::Quat::euler(90, 0, 0));
  auto* camera = object->addComponent<orb::Camera>();
  camera->setOrthographic(true);
  camera->setOrthographicSize(kMiniMapSize);
  camera->setTarget(orb::RenderTarget{kMiniMapTexture, kMiniMapPixels, kMiniMapPixels});
  object->addComponent<MiniMap>()->target = mirela;
  GameObject* picture = child("MiniMap", canvas);
  auto* rect = picture->addComponent<orb::RectTransform>();
  rect->sizeDelta = {240, 240};
  rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
  picture->addComponent<orb::Image>();
}

void hud(GameController& run, GameObject* canvas) {
  run.NumLevelText = text("NumLevelText", canvas);
  button("PauseButton", canvas, scenekit::call(run, &GameController::PauseBtn));
  button("MoreAppsButton", canvas, scenekit::call(run, &GameController::MoreAppsPressed));
  clock(run, canvas);
  cardPanel(run, canvas);
  coinPanel(run, canvas);
  panels(run, canvas);
  clueMap(run, canvas);
  coinPurse(button("IncenOfferButton", canvas, offerRewardedAd), canvas);
}

// The joystick canvas holds the base, which holds the control "Movement"; all hidden until the
// level run places and shows them.
GameObject* joystick(GameController& run) {
  run.JoystickCanvas = GameObject::create("JoystickCanvas", Activation::Inactive);
  run.JoystickCanvas->addComponent<orb::Canvas>()->sortingOrder = 1;
  GameObject* base = child("JoystickBase", run.JoystickCanvas.get());
  base->addComponent<orb::RectTransform>();
  base->addComponent<orb::Image>()->setColor(kJoystickBaseColour);
  GameObject* movement = child("Movement", base, Activation::Inactive);
  auto* knob = movement->addComponent<orb::RectTransform>();
  movement->addComponent<orb::Image>()->setColor(kJoystickKnobColour);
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
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<orb::Canvas>();
  hud(*run, canvas);
  buildTutorialPanel(*run->panelTutos, run->Configuration.get());
  characters(*run, joystick(*run));
  run->Player->getComponent<PlayerInteraction>()->controller = run;
  mapCamera();
  miniMap(run->Player.get(), canvas);
  // Last: its creation sets the level up over everything above.
  runObject->setActive(true);
}
