/*
 * Checks the relay that counts loaded rewarded ads, using a mediation controller over fake
 * networks. A test makes the controller, adds the relay, lets set-up run, and then reports loads
 * by calling the controller directly; the relay's count shows what arrived. The order matters,
 * because a report counts once the relay has started and is not kept for a relay that starts
 * later.
 */
#include "ads/ControladorIncentivado.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/ads/MediationFixture.h"

namespace orb::test {
namespace {

class ControladorIncentivadoTest : public MediationTest {
 protected:
  ControladorIncentivado* crearRelevo() {
    return GameObject::create("Incentivados")->addComponent<ControladorIncentivado>();
  }
};

TEST_F(ControladorIncentivadoTest, CountsEveryLoadedReportFromZero) {
  crear({"Admob", "Nuestra"});
  ControladorIncentivado* relevo = crearRelevo();
  arrancar();
  EXPECT_EQ(ControladorIncentivado::_Instance.get(), relevo);
  EXPECT_EQ(relevo->getIncentivadosCargados(), 0);
  controlador->IncentivadoCargado("Admob");
  controlador->IncentivadoCargado("Nuestra");
  EXPECT_EQ(relevo->getIncentivadosCargados(), 2);
  EXPECT_TRUE(Log::contains("aaab: Incentivado Cargado: Nuestra"));
  controlador->IncentivadoCargado("Admob");
  EXPECT_EQ(relevo->getIncentivadosCargados(), 3);
}

TEST_F(ControladorIncentivadoTest, AReportBeforeTheRelayHasStartedIsNotCounted) {
  crear({"Admob"});
  arrancar();
  controlador->IncentivadoCargado("Admob");
  ControladorIncentivado* relevo = crearRelevo();
  // This frame lets the relay start; the report made before it is not replayed.
  host.step();
  EXPECT_EQ(relevo->getIncentivadosCargados(), 0);
}

TEST_F(ControladorIncentivadoTest, ReloadingCountsAfreshAndPreloadsEveryNetwork) {
  crear({"Admob", "Unity"});
  ControladorIncentivado* relevo = crearRelevo();
  arrancar();
  controlador->IncentivadoCargado("Admob");
  // The static call resets the relay's count and also goes through the controller's networks,
  // where each fake counts one preload.
  ControladorIncentivado::recargarIncentivados();
  EXPECT_EQ(relevo->getIncentivadosCargados(), 0);
  EXPECT_EQ(red(0).precargas, 1);
  EXPECT_EQ(red(1).precargas, 1);
  EXPECT_TRUE(Log::contains("aaab: Recargando Incentivados"));
}

TEST_F(ControladorIncentivadoTest, TheRelayKeepsCountingAcrossSceneLoads) {
  crear({"Admob"});
  ControladorIncentivado* relevo = crearRelevo();
  arrancar();
  host.loadScene("Menu");
  controlador->IncentivadoCargado("Admob");
  ASSERT_TRUE(ControladorIncentivado::_Instance);
  EXPECT_EQ(relevo->getIncentivadosCargados(), 1);
}

}  // namespace
}  // namespace orb::test
