/*
 * Exercises PubliController against fake ad networks: which network gets a request, when a request
 * is refused, and what happens when a network fails. A test calls crear, whose optional callback
 * replaces the default tables, and then arrancar, which brings the networks up. Requests then come
 * from direct calls or from scene loads. The checks read the placements recorded by the fakes, the
 * log lines and the static state of PubliController, with time moved by hand through reloj. Later
 * tests go the other way, from adapter reports to event listeners, and the last two cover the
 * conversion of the clock to whole seconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/MyAnalytic.h"
#include "ads/PubliController.h"
#include "platform/core/Log.h"
#include "tests/ads/MediationFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The spacing list [30, 90] with a single spacing of 60, and every default table kept.
constexpr const char* kRespuestaConLista =
    R"([{"tiempo_entre_inter":60,"tiempo_entre_inters":[30,90],"categories":null,)"
    R"("ubicaciones":[{"nombre_ubicacion":"ninguno","orden_redes":[]}]}])";

using PubliControllerWaterfallTest = MediationTest;

TEST_F(PubliControllerWaterfallTest, LookupIgnoresCaseAndTheEarlierOfTwoNamesakesWins) {
  // The third network repeats the first one's name, so a lookup by name gives index 0 and index 2
  // cannot be reached that way.
  crear({"Admob", "Unity", "Admob"});
  arrancar();
  EXPECT_EQ(PubliController::getControladorRed("admob"), &red(0));
  EXPECT_EQ(PubliController::getControladorRed("ADMOB"), &red(0));
  EXPECT_EQ(PubliController::getControladorRed("Unity"), &red(1));
  // A miss is an ordinary result: the caller gets a null pointer, and the only trace is the log
  // line checked next.
  EXPECT_EQ(PubliController::getControladorRed("Nuestra"), nullptr);
  EXPECT_TRUE(
      Log::contains("aaa PubliController-123: No hay ningún manejador de red para Nuestra"));
}

TEST_F(PubliControllerWaterfallTest, ANetworkWithNothingReadyHandsTheInterstitialOn) {
  // The names in an order string are separated by hyphens and tried from left to right; each
  // string in the list is one placement.
  crear({"Admob", "Unity"}, [](PubliController& c) { c.ordenPorDefectoInters = {"Admob-Unity"}; });
  arrancar();
  red(0).interListo = false;
  controlador->mostrarInter(0);
  EXPECT_THAT(red(1).inters, ElementsAre(0));
  // One step for Admob, which had nothing ready, and one for Unity, which took the request, leave
  // the index of placement 0 at 2, behind both names.
  EXPECT_THAT(PubliController::indicesCascadaInter, ElementsAre(2));
}

TEST_F(PubliControllerWaterfallTest, ANameWithoutANetworkEndsTheRequest) {
  crear({"Admob", "Unity"},
        [](PubliController& c) { c.ordenPorDefectoInters = {"Admob-Nadie-Unity"}; });
  // Unity stays ready throughout, so its empty list shows that the walk ended at Nadie instead of
  // skipping the unknown name.
  arrancar();
  red(0).interListo = false;
  controlador->mostrarInter(0);
  EXPECT_THAT(red(1).inters, IsEmpty());
  EXPECT_TRUE(Log::contains("No hay controlador para la red Nadie"));
  // The interstitial path writes this message without the "aaa: " prefix, whereas the banner tests
  // below expect it with the prefix. The two checks together pin the exact form.
  EXPECT_FALSE(Log::contains("aaa: No hay controlador para la red Nadie"));
}

TEST_F(PubliControllerWaterfallTest, HouseAdsWithoutAnAdapterEndTheDefaultWaterfall) {
  // The default orders are kept here. With only Admob created, the name after it is Nuestra, which
  // has no adapter, so both walks end there.
  crear({"Admob"});
  arrancar();
  red(0).interListo = false;
  red(0).incentivadoListo = false;
  controlador->mostrarInter(0);
  controlador->mostrarIncentivado(0);
  // One line comes from the interstitial request and one from the rewarded request.
  EXPECT_EQ(Log::count("No hay controlador para la red Nuestra"), 2U);
}

TEST_F(PubliControllerWaterfallTest, AnExhaustedWaterfallLogsItsEndLine) {
  crear({"Admob", "Unity"}, [](PubliController& c) {
    c.ordenPorDefectoInters = {"Admob-Unity"};
    c.ordenPorDefectoIncentivados = {"Unity-Admob"};
  });
  arrancar();
  // Every name has an adapter this time, so the walk runs off the end of the order and logs its
  // end line, not the missing adapter message.
  for (FakeRed* r : redes) {
    r->interListo = false;
    r->incentivadoListo = false;
  }
  controlador->mostrarInter(0);
  controlador->mostrarIncentivado(0);
  EXPECT_TRUE(Log::contains("aaa: La cascada ha terminado sin poder cargar ningún inter"));
  EXPECT_TRUE(Log::contains("aaa: La cascada ha terminado sin poder cargar ningún incentivado"));
}

TEST_F(PubliControllerWaterfallTest, ARequestForAPlacementThatDoesNotExistOnlyLogs) {
  crear({"Admob"});
  arrancar();
  // This local holds the stored time of the last interstitial and hides the settable clock that
  // other tests reach under the same name.
  const std::int32_t reloj = PubliController::tiempo_ultimo_inter;
  controlador->mostrarInter(1);
  controlador->cargarBanner(-1);
  controlador->mostrarIncentivado(3);
  // The static entry point checks the placement number as well, so a call that does not pass
  // through mostrarInter is also refused.
  PubliController::cargarSiguienteInter(5);
  EXPECT_TRUE(Log::contains("aaa: El inter 1 que estás intentando cargar no existe."));
  EXPECT_TRUE(Log::contains("aaa: El banner -1 que estás intentando cargar no existe."));
  EXPECT_TRUE(Log::contains("aaa: El incentivado 3 que estás intentando cargar no existe."));
  EXPECT_TRUE(Log::contains("aaa: El inter 5 que estás intentando cargar no existe."));
  // A request for an unknown placement must not count as an interstitial shown, or the next valid
  // one would be held back by the spacing.
  EXPECT_EQ(PubliController::tiempo_ultimo_inter, reloj);
  EXPECT_THAT(red(0).inters, IsEmpty());
  EXPECT_THAT(red(0).banners, IsEmpty());
  EXPECT_THAT(red(0).incentivados, IsEmpty());
}

// The comparison is strict: 30 and 60 seconds after the first interstitial are refused, and 61 is
// the first whole second that passes.
TEST_F(PubliControllerWaterfallTest, TheSingleSpacingNeedsMoreThanItsSecondsBetweenInterstitials) {
  crear({"Admob"});
  arrancar();
  const double inicio = reloj;
  controlador->mostrarInter(0);
  reloj = inicio + 30;
  controlador->mostrarInter(0);
  reloj = inicio + 60;
  controlador->mostrarInter(0);
  EXPECT_THAT(red(0).inters, ElementsAre(0));
  reloj = inicio + 61;
  controlador->mostrarInter(0);
  EXPECT_THAT(red(0).inters, ElementsAre(0, 0));
  // The clock is a double, but the stored time is a 32-bit whole number of seconds, hence the
  // cast.
  EXPECT_EQ(PubliController::tiempo_ultimo_inter, static_cast<std::int32_t>(inicio + 61));
}

// An entry is used up only by an interstitial that passes its test. The walk here is 30, then 90,
// then the single spacing of 60 for good, and each distance is measured from the last interstitial
// shown.
TEST_F(PubliControllerWaterfallTest, TheSpacingListIsUsedOnceInOrderThenTheSingleSpacing) {
  crear({"Admob"});
  arrancar(kRespuestaConLista);
  const double inicio = reloj;
  controlador->mostrarInter(0);  // tested against 30: the clock is at 0, so it passes
  EXPECT_EQ(controlador->indice_tiempos_entre_inters, 1);
  reloj = inicio + 61;
  controlador->mostrarInter(0);  // against 90: refused, and no entry is used up
  // Exactly 90 seconds is still refused, because the distance has to exceed the entry; 91 passes
  // and moves the index to 2.
  reloj = inicio + 90;
  controlador->mostrarInter(0);
  EXPECT_EQ(red(0).inters.size(), 1U);
  EXPECT_EQ(controlador->indice_tiempos_entre_inters, 1);
  reloj = inicio + 91;
  controlador->mostrarInter(0);
  EXPECT_EQ(red(0).inters.size(), 2U);
  EXPECT_EQ(controlador->indice_tiempos_entre_inters, 2);
  // The last interstitial was at 91, so the distance is 60 and not more than 60. One second later
  // it is 61, which passes.
  reloj = inicio + 91 + 60;
  controlador->mostrarInter(0);  // the list is used up: 60 applies
  EXPECT_EQ(red(0).inters.size(), 2U);
  reloj = inicio + 91 + 61;
  controlador->mostrarInter(0);
  EXPECT_EQ(red(0).inters.size(), 3U);
}

TEST_F(PubliControllerWaterfallTest, ARefusedRequestLogsNothingAndAsksNoNetwork) {
  crear({"Admob"});
  arrancar();
  controlador->mostrarInter(0);
  // Clearing the log here leaves only what the second request writes.
  Log::clear();
  reloj += 10;
  // With Admob not ready, a request that got past the spacing test would walk on and leave log
  // lines, so the empty log also shows that the waterfall was never entered.
  red(0).interListo = false;
  controlador->mostrarInter(0);
  EXPECT_THAT(Log::entries(), IsEmpty());
}

TEST_F(PubliControllerWaterfallTest, APlacementThatIgnoresSpacingNeitherTestsNorMovesTheClock) {
  // Two placements are needed: 0 keeps the spacing, while 1 takes the ignorarTiempos flag from the
  // MoreApps-2 entry of the reply.
  crear({"Admob"}, [](PubliController& c) { c.ordenPorDefectoInters = {"Admob", "Admob"}; });
  arrancar(R"([{"tiempo_entre_inters":null,"categories":null,"ubicaciones":[)"
           R"({"id_ubicacion":"MoreApps-2","nombre_ubicacion":"interstitial",)"
           R"("orden_redes":["Admob"],"ignorarTiempos":true}]}])");
  const double inicio = reloj;
  controlador->mostrarInter(0);
  reloj = inicio + 1;
  controlador->mostrarInter(1);
  // Two requests within the same second both pass, since placement 1 is not tested against the
  // spacing.
  controlador->mostrarInter(1);
  EXPECT_THAT(red(0).inters, ElementsAre(0, 1, 1));
  // Placement 0 is 61 seconds from its own interstitial and passes. Had placement 1 moved the
  // clock at second 1, the distance would be 60 and the request refused.
  reloj = inicio + 61;
  controlador->mostrarInter(0);
  EXPECT_THAT(red(0).inters, ElementsAre(0, 1, 1, 0));
}

TEST_F(PubliControllerWaterfallTest, AMoreAppsPressIsSpacedButLeavesTheClock) {
  crear({"Admob"});
  arrancar();
  const double inicio = reloj;
  controlador->mostrarInter(0);
  // 10 seconds after the interstitial is too soon, so the press is held to the same spacing of 60.
  reloj = inicio + 10;
  controlador->ClickMoreApps(0);
  EXPECT_EQ(red(0).inters.size(), 1U);
  reloj = inicio + 70;
  controlador->ClickMoreApps(0);
  EXPECT_EQ(red(0).inters.size(), 2U);
  EXPECT_EQ(PubliController::tiempo_ultimo_inter, static_cast<std::int32_t>(inicio));
  // The stored time is still inicio, which makes the distance 75. If the press at 70 had moved it,
  // only 5 seconds would have passed and this request would be refused.
  reloj = inicio + 75;
  controlador->cargarInter(0);
  EXPECT_EQ(red(0).inters.size(), 3U);
}

TEST_F(PubliControllerWaterfallTest, BannersShowOnlyInBannerScenes) {
  crear({"Admob"}, [](PubliController& c) { c.ordenPorDefectoBanners = {"Admob"}; });
  arrancar();
  host.loadScene("Menu");
  controlador->cargarBanner(0);
  EXPECT_THAT(red(0).banners, IsEmpty());
  // Admob does exist; the same message is logged when the current scene is not a banner scene.
  EXPECT_TRUE(Log::contains("aaa: No hay controlador para la red Admob"));
  host.loadScene("Scene2");
  // The load itself has already requested the banner, as the next tests rely on; checkBanner only
  // answers whether the scene is on the list, so just one request is recorded.
  EXPECT_TRUE(controlador->checkBanner());
  EXPECT_THAT(red(0).banners, ElementsAre(0));
}

TEST_F(PubliControllerWaterfallTest, ABannerFailureHandsOnToTheNextNetwork) {
  crear({"Admob", "Unity"}, [](PubliController& c) { c.ordenPorDefectoBanners = {"Admob-Unity"}; });
  arrancar();
  host.loadScene("Main");
  ASSERT_THAT(red(0).banners, ElementsAre(0));
  // A banner failure is reported by the adapter after the request was accepted, so the hand-on
  // starts from this report and keeps placement 0.
  red(0).fallarBanner();
  EXPECT_THAT(red(1).banners, ElementsAre(0));
}

TEST_F(PubliControllerWaterfallTest, TheBannerWaterfallStopsOnceThePlayerHasLeftTheBannerScene) {
  crear({"Admob", "Unity"}, [](PubliController& c) { c.ordenPorDefectoBanners = {"Unity-Admob"}; });
  arrancar();
  host.loadScene("Main");
  ASSERT_THAT(red(1).banners, ElementsAre(0));
  // The failure below arrives after the scene change, so the scene has to be checked again at each
  // hand-on and not only when the banner is first requested.
  host.loadScene("Menu");
  Log::clear();
  red(1).fallarBanner();
  EXPECT_THAT(red(0).banners, IsEmpty());
  EXPECT_TRUE(Log::contains("aaa: No hay controlador para la red Admob"));
}

TEST_F(PubliControllerWaterfallTest, ASceneLoadHidesBannersAndRequestsBannerAndInterstitial) {
  // Main is listed twice and each match makes its own request, which is why Admob records two
  // banners for one load, while hiding happens once per network.
  crear({"Admob", "Unity"}, [](PubliController& c) { c.escenasConBanners = "Main,Menu,Main"; });
  arrancar();
  host.loadScene("Main");
  EXPECT_EQ(red(0).ocultados, 1);
  EXPECT_EQ(red(1).ocultados, 1);
  EXPECT_THAT(red(0).banners, ElementsAre(0, 0));
  EXPECT_THAT(red(0).inters, ElementsAre(0));
}

TEST_F(PubliControllerWaterfallTest, ScenesOnTheNoInterstitialListRequestNone) {
  // The list is split at the commas alone, giving "Splash" and " Menu" with its leading space.
  crear({"Admob"}, [](PubliController& c) { c.escenasSinInters = "Splash, Menu"; });
  arrancar();
  host.loadScene("Splash");
  // Without this gap, an interstitial wrongly requested at Splash would make the spacing refuse
  // the one at Menu, and the list would still hold a single entry.
  reloj += 100;
  host.loadScene(" Menu");  // not a registered name: the load is refused
  host.loadScene("Menu");   // pieces are not trimmed, so " Menu" does not match
  EXPECT_THAT(red(0).inters, ElementsAre(0));
  // Splash and Menu each hide once; the refused load hides nothing.
  EXPECT_EQ(red(0).ocultados, 2);
}

TEST_F(PubliControllerWaterfallTest, SceneLoadsBeforeTheNetworksAreUpDoNothing) {
  // The reply is held back for several polls so that a scene can load while the network list is
  // still unset.
  host.web().setCompletionPolls(4);
  host.answer(kDatosApp, 200, kRespuestaNeutra);
  crear({"Admob"});
  host.step();
  host.loadScene("Main");
  ASSERT_FALSE(PubliController::manejadoresRedes.has_value());
  // The early scene load must leave the stored time at 0, so that the first real interstitial is
  // not held back by the spacing.
  EXPECT_EQ(PubliController::tiempo_ultimo_inter, 0);
  EXPECT_EQ(red(0).ocultados, 0);
  host.step(4);
  ASSERT_TRUE(PubliController::manejadoresRedes.has_value());
  controlador->mostrarInter(0);
  EXPECT_THAT(red(0).inters, ElementsAre(0));
}

TEST_F(PubliControllerWaterfallTest, AFailureWhileHidingStopsTheRemainingNetworks) {
  crear({"Admob", "Unity", "Otra"});
  arrancar();
  // The exception ends the loop over the networks: index 0 has already hidden its banner and index
  // 2 is never asked. The controller logs the message and the call returns normally.
  red(1).fallaAlOcultar = true;
  controlador->OcultarBanners();
  EXPECT_EQ(red(0).ocultados, 1);
  EXPECT_EQ(red(2).ocultados, 0);
  EXPECT_TRUE(Log::contains("banner roto"));
}

TEST_F(PubliControllerWaterfallTest, PreloadingAsksEveryNetworkAndOneFailureDoesNotStopTheRest) {
  crear({"Admob", "Unity", "Otra"});
  arrancar();
  // Unlike hiding, preloading catches per network, so index 2 is still asked after index 1 throws.
  // The log line joins the exception text directly to its suffix, which ends in the index of the
  // network that failed.
  red(1).fallaAlPrecargar = true;
  controlador->cargarIncentivado();
  EXPECT_EQ(red(0).precargas, 1);
  EXPECT_EQ(red(2).precargas, 1);
  EXPECT_TRUE(Log::contains(
      "aaa PubliController-91: Error en Controladores Redes, no se puede cargar el Incentivado. "
      "sdk rotocon la red num 1"));
}

TEST_F(PubliControllerWaterfallTest, PreloadingBeforeSetUpLogsOncePerNetworkObject) {
  crear({"Admob", "Unity"});
  // One frame without a reply leaves the networks not set up. Each of the two objects then fails
  // on its own and logs one line.
  host.step();
  controlador->cargarIncentivado();
  EXPECT_EQ(Log::count("aaa PubliController-91: "), 2U);
  EXPECT_EQ(red(0).precargas, 0);
}

TEST_F(PubliControllerWaterfallTest, ARewardedRequestHandsOnAndAlwaysSendsItsAnalyticsEvent) {
  crear({"Admob", "Unity"},
        [](PubliController& c) { c.ordenPorDefectoIncentivados = {"Admob-Unity"}; });
  arrancar();
  red(0).incentivadoListo = false;
  controlador->mostrarIncentivado(0);
  EXPECT_THAT(red(1).incentivados, ElementsAre(0));
  red(1).incentivadoListo = false;
  // The three requests end differently: Unity shows, nobody is ready, and placement 4 does not
  // exist. The event is still counted for each.
  controlador->mostrarIncentivado(0);
  controlador->mostrarIncentivado(4);
  std::size_t enviados = 0;
  for (const EventRecord& e : host.analytics().events()) {
    enviados += e.name == MyAnalytic::EVENT_SHOW_INCENTIVADO ? 1 : 0;
  }
  EXPECT_EQ(enviados, 3U);
}

// Hears the four events and keeps what arrived, in order.
class Oyente : public Behaviour {
 public:
  std::vector<std::string> oido;
  Object* remitente = nullptr;
  // When set, each event handled throws after it has been recorded.
  bool lanza = false;

  void suscribir(PubliController& c) {
    c.OnIncentivadoCargado.subscribe(this, &Oyente::incentivado);
    c.DarRecompensaIncentivado.subscribe(this, &Oyente::recompensa);
    c.OnInterstitialOpened.subscribe(this, &Oyente::abierto);
    c.OnInterstitialClosed.subscribe(this, &Oyente::cerrado);
  }
  void incentivado(Object* s, const IncentivadoEventArgs& a) { anotar(s, "cargado " + a.Red); }
  void recompensa(Object* s, const IncentivadoEventArgs& a) { anotar(s, "recompensa " + a.Red); }
  void abierto(Object* s, const InterstitialEventArgs& a) { anotar(s, "abierto " + a.Red); }
  void cerrado(Object* s, const InterstitialEventArgs& a) { anotar(s, "cerrado " + a.Red); }

 private:
  // Records before it throws, so the entry is kept even when the handler fails.
  void anotar(Object* sender, std::string que) {
    remitente = sender;
    oido.push_back(std::move(que));
    if (lanza) {
      throw std::runtime_error("oyente roto");
    }
  }
};

TEST_F(PubliControllerWaterfallTest, AdapterReportsBecomeEventsNamingTheNetwork) {
  crear({"Admob"});
  arrancar();
  auto* oyente = GameObject::create("Oyente")->addComponent<Oyente>();
  oyente->suscribir(*controlador);
  controlador->InterstitialOpened("Unity");
  controlador->InterstitialCerrado("Unity");
  controlador->IncentivadoCargado("Admob");
  controlador->RecompensaIncentivado("Nuestra");
  EXPECT_THAT(oyente->oido,
              ElementsAre("abierto Unity", "cerrado Unity", "cargado Admob", "recompensa Nuestra"));
  EXPECT_EQ(oyente->remitente, controlador);
  EXPECT_TRUE(Log::contains("aaa PubliController-98: Incentivado Cargado: Admob"));
  EXPECT_TRUE(Log::contains("aaa PubliController-88: Dar recompensa: Nuestra"));
  ASSERT_FALSE(host.analytics().events().empty());
  // The loading and reward reports came after the opening, yet the last event is still the
  // interstitial one, so neither added an event of another name.
  EXPECT_EQ(host.analytics().events().back().name, MyAnalytic::EVENT_SHOW_INTER);
}

TEST_F(PubliControllerWaterfallTest, EventsWithoutSubscribersAreHarmless) {
  crear({"Admob"});
  arrancar();
  controlador->InterstitialOpened("Admob");
  controlador->InterstitialCerrado("Admob");
  controlador->IncentivadoCargado("Admob");
  controlador->RecompensaIncentivado("Admob");
  EXPECT_TRUE(Log::contains("aaa PubliController-88: Dar recompensa: Admob"));
}

TEST_F(PubliControllerWaterfallTest, AThrowingInterstitialHandlerDoesNotReachTheAdapter) {
  crear({"Admob"});
  arrancar();
  auto* roto = GameObject::create("Roto")->addComponent<Oyente>();
  auto* sano = GameObject::create("Sano")->addComponent<Oyente>();
  // The throwing listener subscribes first, so the healthy one hears the events only if the
  // controller carries on past the exception.
  roto->lanza = true;
  roto->suscribir(*controlador);
  sano->suscribir(*controlador);
  EXPECT_NO_THROW(controlador->InterstitialOpened("Admob"));
  EXPECT_NO_THROW(controlador->InterstitialCerrado("Admob"));
  EXPECT_THAT(sano->oido, ElementsAre("abierto Admob", "cerrado Admob"));
}

// Reports a reward from its per-frame hook, as an SDK callback delivered in the frame loop.
class RecompensaEnElFrame : public Behaviour {
 public:
  bool pendiente = false;

 protected:
  void update() override {
    if (pendiente) {
      // Cleared before the call, so that an exception leaving it could not keep the flag set and
      // report the reward again in the next frame.
      pendiente = false;
      PubliController::publiController->RecompensaIncentivado("Admob");
    }
  }
};

TEST_F(PubliControllerWaterfallTest, AThrowingRewardHandlerIsLoggedAndTheFrameGoesOn) {
  crear({"Admob"});
  arrancar();
  auto* roto = GameObject::create("Roto")->addComponent<Oyente>();
  auto* sano = GameObject::create("Sano")->addComponent<Oyente>();
  auto* sdk = GameObject::create("Sdk")->addComponent<RecompensaEnElFrame>();
  roto->lanza = true;
  roto->suscribir(*controlador);
  sano->suscribir(*controlador);
  host.step();
  sdk->pendiente = true;
  // Two frames are run to show that the loop continues and that the reward is delivered once, not
  // once per frame.
  EXPECT_NO_THROW(host.step(2));
  EXPECT_TRUE(Log::contains("oyente roto"));
  EXPECT_THAT(sano->oido, ElementsAre("recompensa Admob"));
  controlador->InterstitialOpened("Admob");
  EXPECT_THAT(sano->oido, ElementsAre("recompensa Admob", "abierto Admob"));
}

TEST(PubliControllerClockTest, TimeNowCountsWholeSecondsSince1970) {
  // An empty function selects the system clock.
  PubliController::setClock({});
  const auto antes = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  const std::int32_t ahora = PubliController::Time_now();
  EXPECT_GE(ahora, antes);
  // The second may roll over between the two readings, so one more is accepted.
  EXPECT_LE(ahora, antes + 1);
}

// Truncation takes -1.9 to -1, where rounding down would give -2. Values outside 32 bits stop at
// the limits, so 4e9 becomes 2147483647.
TEST(PubliControllerClockTest, AnInjectedClockIsTruncatedTowardZeroAndKeptInRange) {
  struct Caso {
    double segundos;
    std::int32_t esperado;
  };
  for (const Caso& c :
       {Caso{1.9, 1}, Caso{-1.9, -1}, Caso{4e9, INT32_MAX}, Caso{-4e9, INT32_MIN}}) {
    PubliController::setClock([&c] { return c.segundos; });
    EXPECT_EQ(PubliController::Time_now(), c.esperado) << c.segundos;
  }
  // The clock is shared by all tests, and the last lambda refers to a case that no longer exists
  // once the loop ends, so it has to be replaced.
  PubliController::setClock({});
}

}  // namespace
}  // namespace orb::test
