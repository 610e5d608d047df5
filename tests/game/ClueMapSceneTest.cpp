/*
 * Plays the game scene against a fake ad network and checks which clicks ask for a rewarded ad and
 * what its reward then does: show the clue map, pay the purse, or nothing. The fixture sets up the
 * mediation controller and its network before play() starts the level. A test clicks a button,
 * reads the requested placements from admob->incentivados, and hands out the reward with
 * admob->terminarIncentivado(). The controller outlives a level, so its list of reward listeners
 * is the state that a restart must leave as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ads/ControladorIncentivado.h"
#include "ads/PubliController.h"
#include "game/ClueMapManager.h"
#include "game/CoinsController.h"
#include "game/MiniMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/DialogObjects.h"
#include "tests/ads/FakeRed.h"
#include "tests/game/LevelRunFixture.h"
#include "ui/IncenDialog.h"

namespace run::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kServidor = "http://mediacion.test/";
// The id and version here must match idApp and versionApp as the fixture sets them, and the start
// must match kServidor; otherwise the canned answer belongs to a different request.
constexpr const char* kDatosApp = "http://mediacion.test/get_app_cliente?id=7&version=3&user=admin";
// Keeps the default tables: placement 0 of the rewarded ads asks "Admob", then "Nuestra".
constexpr const char* kRespuestaNeutra =
    R"([{"tiempo_entre_inters":null,"categories":null,)"
    R"("ubicaciones":[{"nombre_ubicacion":"ninguno","orden_redes":[]}]}])";

// The game scene of a one-corridor level, with a mediation controller that outlives it over one
// fake network, "Admob".
class ClueMapSceneTest : public LevelRunFixture {
 protected:
  ClueMapSceneTest() {
    host.settings().set("mediation.server", kServidor);
    auto* controller = orb::GameObject::create("PubliController")->addComponent<PubliController>();
    controller->idApp = 7;
    controller->versionApp = "3";
    orb::GameObject* network = orb::GameObject::create("RedAdmob");
    admob = network->addComponent<orb::test::FakeRed>("Admob");
    controller->controladoresRedes.emplace_back(network);
    publi = controller;
    // The answer is registered before the steps below, which give the controller frames in which
    // to ask for its tables and read them.
    host.answer(kDatosApp, 200, kRespuestaNeutra);
    host.step(4);
    writeCatalogue({{"\"COINS\"", {30, 60, 90}, corridor("o o")}});
  }

  // The search includes inactive children, because one test clicks the button of the hidden side.
  // A missing button throws, which fails the test with the panel's name instead of dereferencing
  // null.
  static orb::Button& buttonIn(const orb::Ref<orb::GameObject>& panel) {
    auto* button = panel->getComponentInChildren<orb::Button>(true);
    if (button == nullptr) {
      throw std::runtime_error(panel->name() + " holds no button");
    }
    return *button;
  }
  // Looked up afresh on each call, so after a restart it gives the new level's manager. It needs a
  // level in play, as the result of find() is not checked.
  static ClueMapManager& manager() {
    return *orb::GameObject::find("ClueMapManager")->getComponent<ClueMapManager>();
  }
  static orb::GameObject& picture() { return *manager().MapRender; }
  // A hidden offer is not found, so a test that expects it on screen stops here with a clear
  // message.
  static orb::Button& offer() {
    orb::GameObject* button = orb::GameObject::find("IncenOfferButton");
    if (button == nullptr) {
      throw std::runtime_error("the rewarded-ad offer is hidden");
    }
    return *button->getComponent<orb::Button>();
  }
  static IncenDialog& incenDialog() {
    orb::GameObject* window = orb::GameObject::find("IncenDialog");
    if (window == nullptr) {
      throw std::runtime_error("no rewarded-ad dialog on screen");
    }
    return *window->getComponent<IncenDialog>();
  }
  // Opens the offer, accepts it, and waits for the window to finish closing.
  void acceptOffer() {
    offer().click();
    // The dialog is looked up one frame after the click that opens it.
    host.step();
    incenDialog().buttonYes->click();
    host.run(0.5);
  }

  orb::Ref<PubliController> publi;
  orb::Ref<orb::test::FakeRed> admob;
};

// A stored joystick anchor and the side on which the map button is then expected.
struct Side {
  const char* anchor;
  bool mapOnTheLeft;
};

class ClueMapSideTest : public ClueMapSceneTest, public ::testing::WithParamInterface<Side> {};

TEST_P(ClueMapSideTest, TheMapButtonAwayFromTheJoystickAsksForTheRewardedAd) {
  // The preference is written before play(), because the level lays out its panels when it starts.
  host.prefs().setString("JoystickAnchor", GetParam().anchor);
  GameController& level = play(1);
  const orb::Ref<orb::GameObject>& shownSide =
      GetParam().mapOnTheLeft ? level.panelMapIzq : level.panelMapDer;
  const orb::Ref<orb::GameObject>& hiddenSide =
      GetParam().mapOnTheLeft ? level.panelMapDer : level.panelMapIzq;

  newSounds();  // whatever the level's start played
  EXPECT_FALSE(buttonIn(hiddenSide).click()) << "the side under the joystick is hidden";
  EXPECT_THAT(admob->incentivados, IsEmpty());
  EXPECT_TRUE(buttonIn(shownSide).click());

  // Exactly one request, for placement 0: the refused click on the hidden side added nothing.
  EXPECT_THAT(admob->incentivados, ElementsAre(0));
  EXPECT_THAT(events(), ::testing::Contains("PRESS_MAP"));
  EXPECT_THAT(newSounds(), ElementsAre("acClick"));
}

// The lower-case "left" is expected to act like "Right": the anchor is matched by exact case, so
// the map button stays on the left.
INSTANTIATE_TEST_SUITE_P(Anchors, ClueMapSideTest,
                         ::testing::Values(Side{"Right", true}, Side{"Left", false},
                                           Side{"left", true}));

TEST_F(ClueMapSceneTest, TheRewardShowsTheMapPictureOfTheMapCameraForElevenSeconds) {
  GameController& level = play(1);
  ASSERT_FALSE(picture().activeSelf());
  // No anchor is set in this test, so it relies on the left panel being the one shown.
  buttonIn(level.panelMapIzq).click();
  admob->terminarIncentivado();

  ASSERT_TRUE(picture().activeInHierarchy());
  EXPECT_EQ(manager().textoTiempo->text(), "10");
  EXPECT_TRUE(manager().textoTiempo->visible());
  orb::Camera* mapCamera = orb::GameObject::find("MapCamera")->getComponent<orb::Camera>();
  EXPECT_EQ(mapCamera->targetTexture(), "map");
  // Frames that sum exactly, so that the ten chained one-second waits do not drift.
  constexpr double kExactFrame = 1.0 / 64;
  // The numbers 10 down to 0 take one second each, eleven in total. At 10.9 s the 0 is still up;
  // 0.2 s later, at 11.1 s, the picture is gone.
  host.run(10.9, kExactFrame);
  EXPECT_EQ(manager().textoTiempo->text(), "0");
  EXPECT_TRUE(picture().activeSelf());
  host.run(0.2, kExactFrame);
  EXPECT_FALSE(picture().activeSelf());
}

TEST_F(ClueMapSceneTest, TheMinimapCameraFollowsTheHeroineTwentyAbove) {
  GameController& level = play(1);
  level.Player->transform().setPosition({3, 0.7f, -2});
  host.step();

  orb::GameObject* camera = orb::GameObject::find("MiniMapCamera");
  ASSERT_NE(camera, nullptr);
  // Her own height of 0.7 does not enter the result: the camera copies her x and z, while kAltura
  // is an absolute height.
  EXPECT_EQ(camera->transform().position(), (orb::Vec3{3, MiniMap::kAltura, -2}));
  EXPECT_EQ(camera->getComponent<orb::Camera>()->targetTexture(), "minimap");
  EXPECT_NE(orb::GameObject::find("MiniMap"), nullptr) << "the minimap picture is on screen";
}

TEST_F(ClueMapSceneTest, RestartingWhileTheMapCountsLeavesOnlyTheNewLevelsMapListening) {
  GameController& level = play(1);
  // Counted with the level already in play, so the number includes this level's own listeners. The
  // same number after the restart means that the old level's were removed as the new ones were
  // added.
  const std::size_t listeners = publi->DarRecompensaIncentivado.size();
  buttonIn(level.panelMapIzq).click();
  admob->terminarIncentivado();
  host.run(2);

  level.restart();
  host.step(2);
  ASSERT_FALSE(picture().activeSelf());
  EXPECT_EQ(publi->DarRecompensaIncentivado.size(), listeners);
  // A second reward arrives although the new level requested nothing. A listener left from the old
  // level, or a new map that does not check whether it is waiting, would react to it.
  admob->terminarIncentivado();
  host.run(1);

  EXPECT_FALSE(picture().activeSelf()) << "the new level's map was not asked for";
}

TEST_F(ClueMapSceneTest, TheRewardedOfferOpensTheDialogWhoseAcceptAsksForTheAd) {
  // The expected texts are the English ones, so the language is fixed before the dialogs are
  // built.
  host.setLanguage(orb::SystemLanguage::English);
  orb::GameObject::create("ControladorIncentivado")->addComponent<ControladorIncentivado>();
  buildDialogObjects();
  host.step();
  publi->IncentivadoCargado("Admob");
  play(1);

  offer().click();
  host.step();
  IncenDialog& window = incenDialog();
  EXPECT_EQ(window.title->getComponent<orb::Text>()->text(), "Watch a video?");
  EXPECT_EQ(window.message->getComponent<orb::Text>()->text(),
            "Watch a short video to get your reward.");
  EXPECT_THAT(admob->incentivados, IsEmpty()) << "the offer alone asks for nothing";
  ASSERT_TRUE(window.buttonYes->click());

  EXPECT_THAT(admob->incentivados, ElementsAre(0));
}

TEST_F(ClueMapSceneTest, TheOffersRewardShowsTheMapOnlyWhileTheMapWaitsForOne) {
  orb::GameObject::create("ControladorIncentivado")->addComponent<ControladorIncentivado>();
  buildDialogObjects();
  host.step();
  publi->IncentivadoCargado("Admob");
  GameController& level = play(1);

  acceptOffer();
  admob->terminarIncentivado();
  EXPECT_FALSE(picture().activeSelf()) << "the map was not waiting for a reward";
  auto* purse = orb::GameObject::find("CoinsPurse")->getComponent<CoinsController>();
  EXPECT_EQ(purse->coins, 1) << "the purse pays for the offer's ad";
  EXPECT_FALSE(orb::GameObject::find("IncenOfferButton")) << "hidden until the next ad loads";

  // The offer went away with the reward, so another load notice is needed before acceptOffer() can
  // find it.
  publi->IncentivadoCargado("Admob");
  // With the network not ready, the click leaves the map waiting for a reward while no ad runs.
  // The offer's ad then supplies that reward, which serves both the map and the purse.
  admob->incentivadoListo = false;
  buttonIn(level.panelMapIzq).click();
  admob->incentivadoListo = true;
  acceptOffer();
  admob->terminarIncentivado();
  EXPECT_TRUE(picture().activeSelf());
  EXPECT_EQ(purse->coins, 2);
}

// buildDialogObjects() is left out on purpose here, so the click finds no controller to open the
// dialog and must end in a log entry.
TEST_F(ClueMapSceneTest, WithoutADialogControllerTheOfferIsLoggedAndAsksForNothing) {
  play(1);

  offer().click();

  EXPECT_TRUE(orb::Log::contains("GameScene: no DialogController to offer the rewarded ad"));
  EXPECT_THAT(admob->incentivados, IsEmpty());
}

}  // namespace
}  // namespace run::test
