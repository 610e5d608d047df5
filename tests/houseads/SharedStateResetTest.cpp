/*
 * Checks that destroying a TestHost puts the static fields of the ad controllers back to their
 * starting values. A helper first writes a changed value into each field while the host lives,
 * then the host goes out of scope and the test reads the fields one by one. The statics outlive a
 * single test, so a field missed by the reset would make later tests depend on the order they run
 * in. A new static field needs a line in both the helper and the checks.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "ads/PubliController.h"
#include "ads/ZeAdmobController.h"
#include "ads/ZeAnaliticaController.h"
#include "ads/ZeUnityAdsController.h"
#include "houseads/MoreAppsIOSController.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

// A run that has set up the mediation, shown ads and gathered the device data leaves every
// process-wide field changed; the next test must not inherit any of it.
void leaveEveryFieldAsARunDoes(TestHost& host) {
  // Each value here has to differ from the one expected after the reset, or the check would pass
  // without any reset: "ES" against "00", 99 against 0, Version "3" against "1".
  PubliController::inicializado = true;
  PubliController::pais = "ES";
  PubliController::idioma = "es";
  const ZeUbicacion placement("P-1", "Banner", 1, 1, std::nullopt, "Banner", false);
  PubliController::ubicacionesBanners = {placement};
  PubliController::ubicacionesInters = {placement};
  PubliController::ubicacionesIncentivados = {placement};
  PubliController::ubicacionesNativos = {placement};
  PubliController::indicesCascadaBanner = {1};
  PubliController::indicesCascadaInter = {1};
  PubliController::indicesCascadaIncentivados = {1};
  PubliController::indicesCascadanativos = {1};
  // Engages the optional with an empty value, which is enough for has_value() to tell whether it
  // was reset.
  PubliController::manejadoresRedes.emplace();
  PubliController::tiempo_ultimo_inter = 99;
  // A clock stuck at 5 seconds is far below the 1,600,000,000 checked for later, so a clock left
  // in place cannot be mistaken for the real one.
  PubliController::setClock([] { return 5.0; });
  ZeAdmobController::interstitial = host.firstAdSdk().createInterstitial("unidad");
  ZeAdmobController::inicializado = true;
  ZeAdmobController::ultimoIndiceBanner = 3;
  ZeUnityAdsController::ultimoIndiceBanner = 2;
  ZeAnaliticaController::IDApp = 12;
  ZeAnaliticaController::Version = "3";
  ZeAnaliticaController::pais = "ES";
  ZeAnaliticaController::id_telefono = "disp-1";
  ZeAnaliticaController::inicializada = true;
  ZeNuestraController::inicializado = true;
  MoreAppsIOSController::listaBotonesMoreapps.emplace_back(GameObject::create("MoreApps"));
}

TEST(SharedStateResetTest, AfterTheTestHostHasGoneEveryFieldIsAsAFreshProcessHasIt) {
  {
    // The host sits in a block of its own so that its destructor has run before the first check.
    TestHost host;
    leaveEveryFieldAsARunDoes(host);
  }
  EXPECT_FALSE(PubliController::inicializado);
  EXPECT_EQ(PubliController::pais, "00");
  EXPECT_EQ(PubliController::idioma, "00");
  EXPECT_TRUE(PubliController::ubicacionesBanners.empty());
  EXPECT_TRUE(PubliController::ubicacionesInters.empty());
  EXPECT_TRUE(PubliController::ubicacionesIncentivados.empty());
  EXPECT_TRUE(PubliController::ubicacionesNativos.empty());
  EXPECT_TRUE(PubliController::indicesCascadaBanner.empty());
  EXPECT_TRUE(PubliController::indicesCascadaInter.empty());
  EXPECT_TRUE(PubliController::indicesCascadaIncentivados.empty());
  EXPECT_TRUE(PubliController::indicesCascadanativos.empty());
  EXPECT_FALSE(PubliController::manejadoresRedes.has_value());
  EXPECT_EQ(PubliController::tiempo_ultimo_inter, 0);
  EXPECT_GT(PubliController::Time_now(), std::int32_t{1'600'000'000}) << "the wall clock is back";
  EXPECT_EQ(ZeAdmobController::interstitial, nullptr);
  EXPECT_FALSE(ZeAdmobController::inicializado);
  EXPECT_EQ(ZeAdmobController::ultimoIndiceBanner, 0);
  EXPECT_EQ(ZeUnityAdsController::ultimoIndiceBanner, 0);
  EXPECT_EQ(ZeAnaliticaController::IDApp, 0);
  EXPECT_EQ(ZeAnaliticaController::Version, "1");
  EXPECT_EQ(ZeAnaliticaController::pais, "00");
  EXPECT_EQ(ZeAnaliticaController::id_telefono, "");
  EXPECT_FALSE(ZeAnaliticaController::inicializada);
  EXPECT_FALSE(ZeNuestraController::inicializado);
  EXPECT_TRUE(MoreAppsIOSController::listaBotonesMoreapps.empty());
}

}  // namespace
}  // namespace orb::test
