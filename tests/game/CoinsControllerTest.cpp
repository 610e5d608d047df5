/*
 * Drives the coin purse through the mediation controller's notices: a loaded ad reveals the reward
 * button, a reward adds a coin, stores it and hides the button again. The fixture wires purse,
 * label and button, and arrancar() then starts them, so stored coins must be set before that call.
 * Most tests raise the notices directly on the controller, while one goes the whole way through
 * the fake network.
 */
#include "game/CoinsController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "tests/ads/MediationFixture.h"

namespace orb::test {
namespace {

// The label's resting text. Load notices append to it and a reward brings it back.
constexpr const char* kEtiqueta = "Mostrar Incentivado Admob (+1 Coin)";

// Grants its own reward, like the clue map, whenever the controller reports one.
class OtroPremio : public Behaviour {
 public:
  int premios = 0;
  void premiar(Object* /*sender*/, const IncentivadoEventArgs& /*args*/) { ++premios; }
};

class CoinsControllerTest : public MediationTest {
 protected:
  // The purse is handed its button but not its Text, which it has to find on its own object. The
  // button begins hidden, so a test that sees it active knows that a notice revealed it.
  CoinsControllerTest() {
    crear({"Admob"});
    GameObject* purse = GameObject::create("Coins");
    texto = purse->addComponent<Text>();
    GameObject* boton = GameObject::create("BotonRecompensa");
    GameObject* etiquetaObjeto = GameObject::create("Texto");
    etiquetaObjeto->transform().setParent(&boton->transform());
    etiqueta = etiquetaObjeto->addComponent<Text>();
    etiqueta->setText(kEtiqueta);
    boton->setActive(false);
    monedero = purse->addComponent<CoinsController>();
    monedero->botonRecompensa = boton;
  }

  GameObject& boton() { return *monedero->botonRecompensa; }

  CoinsController* monedero = nullptr;
  Text* texto = nullptr;
  Text* etiqueta = nullptr;
};

TEST_F(CoinsControllerTest, TheFirstStartShowsNoCoins) {
  arrancar();
  EXPECT_EQ(texto->text(), "Coins: 0");
  EXPECT_EQ(monedero->coins, 0);
}

TEST_F(CoinsControllerTest, ALoadNoticeShowsTheButtonAndAppendsTheNetwork) {
  arrancar();
  controlador->IncentivadoCargado("Admob");
  EXPECT_TRUE(boton().activeSelf());
  // The name follows the label without a space, and a second notice adds to the first instead of
  // replacing it.
  EXPECT_EQ(etiqueta->text(), std::string(kEtiqueta) + "Admob Lista! ");
  controlador->IncentivadoCargado("Nuestra");
  EXPECT_EQ(etiqueta->text(), std::string(kEtiqueta) + "Admob Lista! Nuestra Lista! ");
}

TEST_F(CoinsControllerTest, ARewardPaysOneCoinStoresItAndResetsTheButton) {
  arrancar();
  controlador->IncentivadoCargado("Admob");
  controlador->RecompensaIncentivado("Admob");
  EXPECT_EQ(texto->text(), "Coins: 1");
  EXPECT_FALSE(boton().activeSelf());
  EXPECT_EQ(etiqueta->text(), kEtiqueta);
  // Reopening the preferences reads what was really stored, so the coin must have been saved with
  // the reward and not just held in memory.
  EXPECT_EQ(host.reopenPrefs()->getInt("Coins"), 1);
}

TEST_F(CoinsControllerTest, ARewardWhileTheButtonIsHiddenStillPays) {
  arrancar();
  // No load notice came first, and the fixture created no network called "Unity": payment depends
  // on neither.
  controlador->RecompensaIncentivado("Unity");
  EXPECT_EQ(monedero->coins, 1);
  EXPECT_EQ(host.reopenPrefs()->getInt("Coins"), 1);
}

TEST_F(CoinsControllerTest, TheBalanceSurvivesARestart) {
  // Set before arrancar(), since the purse takes up its balance at the start: 4 stored plus 2
  // rewards gives 6.
  host.prefs().setInt("Coins", 4);
  arrancar();
  controlador->RecompensaIncentivado("Admob");
  controlador->RecompensaIncentivado("Admob");
  EXPECT_EQ(texto->text(), "Coins: 6");
  EXPECT_EQ(host.reopenPrefs()->getInt("Coins"), 6);
}

TEST_F(CoinsControllerTest, ARewardedAdWatchedToTheEndReachesThePurseAndEveryOtherSubscriber) {
  arrancar();
  auto* mapa = GameObject::create("Mapa")->addComponent<OtroPremio>();
  controlador->DarRecompensaIncentivado.subscribe(mapa, &OtroPremio::premiar);
  controlador->mostrarIncentivado(0);
  // Stops the test unless the network really received one request; otherwise there would be no ad
  // to finish below.
  ASSERT_EQ(red(0).incentivados.size(), 1U);
  red(0).terminarIncentivado();
  EXPECT_EQ(monedero->coins, 1);
  EXPECT_EQ(mapa->premios, 1);
}

TEST_F(CoinsControllerTest, InterstitialNoticesAreOnlyLogged) {
  arrancar();
  controlador->InterstitialOpened("Unity");
  controlador->InterstitialCerrado("Unity");
  EXPECT_TRUE(Log::contains("CoinsController: Interstitial abierto de Unity"));
  EXPECT_TRUE(Log::contains("CoinsController: Interstitial cerrado de Unity"));
  EXPECT_EQ(monedero->coins, 0);
}

TEST_F(CoinsControllerTest, ARewardAfterThePurseIsGoneWithItsScenePaysNothing) {
  arrancar();
  // Loading another scene destroys the purse while the controller lives on. The listener count of
  // 0 shows that no subscription to the dead purse remains.
  host.loadScene("Menu");
  EXPECT_NO_THROW(controlador->RecompensaIncentivado("Admob"));
  EXPECT_EQ(host.reopenPrefs()->getInt("Coins"), 0);
  EXPECT_EQ(controlador->DarRecompensaIncentivado.size(), 0U);
}

}  // namespace
}  // namespace orb::test
