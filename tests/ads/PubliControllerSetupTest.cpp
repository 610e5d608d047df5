/*
 * Follows the mediation controller from its scene values to the start of its networks. A test
 * makes the controller with crear, and arrancar then answers the app-data request in memory and
 * runs four frames; results are read from the controller's fields and from its static tables.
 * Default placements are built before the reply is read, and the reply then overwrites what it
 * names, so a table it leaves out keeps its defaults. Networks are started last: manejadoresRedes
 * has a value once set-up has got that far and stays empty when the reply is refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "platform/core/Log.h"
#include "platform/net/HttpResponse.h"
#include "tests/ads/MediationFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using Redes = std::vector<std::string>;

// A reply with every required key; `ubicaciones` is the text of its placements array.
std::string respuestaCon(const std::string& ubicaciones, const std::string& extra = "") {
  // Both arguments are pasted in as raw text. That lets a test pass null or a plain string as the
  // placements, and it means extra must hold whole key and value pairs ending in a comma. The list
  // tiempo_entre_inters written here and the single number tiempo_entre_inter that some tests add
  // are different keys.
  return R"([{"id":5,"nombre":"orbwright","tiempo_entre_inters":[30,90],)"
         R"("categories":["puzzle","maze"],)" +
         extra + R"("ubicaciones":)" + ubicaciones + "}]";
}

void esperarPorDefecto(const std::vector<ZeUbicacion>& tabla, const std::string& id) {
  // Stops here on an empty table, before tabla[0] is read. The order checked below is the default
  // text "Admob-Nuestra" split at its hyphen.
  ASSERT_EQ(tabla.size(), 1U);
  EXPECT_EQ(tabla[0].id, id);
  EXPECT_EQ(tabla[0].orden, (Redes{"Admob", "Nuestra"}));
  EXPECT_FALSE(tabla[0].ignorarTiempos);
}

using PubliControllerSetupTest = MediationTest;

TEST_F(PubliControllerSetupTest, AFreshControllerHasTheCodeDefaults) {
  crear({});
  const PubliController& c = *controlador;
  // This value comes from crear; the ones below are the controller's own. No frame has run yet, so
  // they are still as constructed.
  EXPECT_EQ(c.versionApp, "3");
  EXPECT_EQ(c.ordenPorDefectoBanners, (Redes{"Admob-Nuestra"}));
  EXPECT_EQ(c.ordenPorDefectoInters, (Redes{"Admob-Nuestra"}));
  EXPECT_EQ(c.ordenPorDefectoIncentivados, (Redes{"Admob-Nuestra"}));
  EXPECT_EQ(c.ordenPorDefectoNativos, (Redes{"Admob-Nuestra"}));
  EXPECT_EQ(c.tiempoEntreInterstitials, 60);
  EXPECT_EQ(c.escenasConBanners, "Main,Scene2");
  EXPECT_EQ(c.escenasSinInters, "Splash,Juego");
  EXPECT_EQ(PubliController::publiController.get(), controlador);
}

TEST_F(PubliControllerSetupTest, StartBuildsTheDefaultPlacementsAndAsksTheServer) {
  crear({"Admob"});
  // One frame without an answer is enough: start has filled the tables and sent the request, whose
  // address carries the id 7 and version 3 set by crear.
  host.step();
  esperarPorDefecto(PubliController::ubicacionesBanners, "PorDefecto-Banner-728x90px-1");
  esperarPorDefecto(PubliController::ubicacionesInters, "PorDefecto-Interstitial-720x1080px-1");
  esperarPorDefecto(PubliController::ubicacionesIncentivados,
                    "PorDefecto-Incentivado-720x1080px-1");
  esperarPorDefecto(PubliController::ubicacionesNativos, "PorDefecto-Nativo-720x720px-1");
  // The sizes agree with the ones written in the ids: 720x1080px for the interstitial and 728x90px
  // for the banner.
  EXPECT_EQ(PubliController::ubicacionesInters[0].width, 720);
  EXPECT_EQ(PubliController::ubicacionesBanners[0].heigth, 90);
  EXPECT_EQ(PubliController::ubicacionesIncentivados[0].descripcion, "Incentivados");
  EXPECT_EQ(controlador->ordenInters,
            (std::vector<PubliController::Waterfall>{Redes{"Admob", "Nuestra"}}));
  EXPECT_THAT(PubliController::indicesCascadaInter, ElementsAre(0));
  EXPECT_THAT(host.web().requested(), ElementsAre(kDatosApp));
  EXPECT_TRUE(Log::contains("aaa PubliController-110: Start()"));
}

TEST_F(PubliControllerSetupTest, UntilTheReplyIsReadThereAreNoNetworksAndRequestsShowNothing) {
  crear({"Admob"});
  host.step();
  // The default waterfall already names Admob, but no network list exists yet, so the lookup fails
  // and the request ends in the log.
  controlador->mostrarIncentivado(0);
  EXPECT_FALSE(PubliController::manejadoresRedes.has_value());
  EXPECT_EQ(red(0).inicializaciones, 0);
  EXPECT_TRUE(red(0).incentivados.empty());
  EXPECT_TRUE(
      Log::contains("aaa PubliController-153: Error obteniendo el controlador para la red: "));
  EXPECT_TRUE(Log::contains("aaa: No hay controlador para la red Admob"));
}

TEST_F(PubliControllerSetupTest, SeveralPlacementsPerKindFollowTheDefaultOrderLists) {
  // Each entry of the list makes one placement, and the hyphens inside an entry separate its
  // networks. The number at the end of an id counts from 1 and the table from 0, so the second
  // entry is ubicacionesInters[1] with an id ending in -2. Each placement also gets its own
  // waterfall position, starting at 0.
  crear({}, [](PubliController& c) { c.ordenPorDefectoInters = {"Admob-Nuestra", "Unity"}; });
  host.step();
  ASSERT_EQ(PubliController::ubicacionesInters.size(), 2U);
  EXPECT_EQ(PubliController::ubicacionesInters[1].id, "PorDefecto-Interstitial-720x1080px-2");
  EXPECT_EQ(PubliController::ubicacionesInters[1].orden, (Redes{"Unity"}));
  EXPECT_THAT(PubliController::indicesCascadaInter, ElementsAre(0, 0));
}

TEST_F(PubliControllerSetupTest, SetUpRunsOncePerProcessAndTheFirstControllerStaysShared) {
  crear({"Admob"});
  arrancar();
  // crear overwrites controlador, so the first one is kept here for the comparison. red(1) below
  // is the network of the second controller, which sends no request and starts nothing.
  PubliController* primero = controlador;
  crear({"Unity"});
  host.step(4);
  EXPECT_EQ(PubliController::publiController.get(), primero);
  EXPECT_THAT(host.web().requested(), ElementsAre(kDatosApp));
  EXPECT_EQ(red(1).inicializaciones, 0);
}

TEST_F(PubliControllerSetupTest, TheControllerSurvivesSceneLoads) {
  crear({"Admob"});
  arrancar();
  host.loadScene("Menu");
  host.loadScene("Main");
  ASSERT_TRUE(PubliController::publiController);
  EXPECT_EQ(PubliController::publiController.get(), controlador);
}

// A device locale with the two-character country and language expected from it.
struct DeviceCase {
  std::string locale;
  std::string pais;
  std::string idioma;
};

class PubliControllerDeviceTest : public MediationTest,
                                  public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(PubliControllerDeviceTest, CountryAndLanguageComeFromTheLocale) {
  host.setLocale(GetParam().locale);
  EXPECT_EQ(PubliController::getPaisAndroid(), GetParam().pais);
  EXPECT_EQ(PubliController::getIdiomaAndroid(), GetParam().idioma);
}

// The country is cut to two characters, so es_419 gives 41, and an encoding suffix such as .UTF-8
// has no effect. A missing part gives 00: fr has no country and C has neither. The language is not
// simply the start of the locale text, as pt_BR gives po.
INSTANTIATE_TEST_SUITE_P(
    Locales, PubliControllerDeviceTest,
    ::testing::Values(DeviceCase{"es_ES", "ES", "es"}, DeviceCase{"en_US.UTF-8", "US", "en"},
                      DeviceCase{"de_DE", "DE", "de"}, DeviceCase{"pt_BR", "BR", "po"},
                      DeviceCase{"es_419", "41", "es"}, DeviceCase{"fr", "00", "fr"},
                      DeviceCase{"C", "00", "00"}));

TEST_F(PubliControllerSetupTest, AFailedLocaleQueryGivesZerosAndIsLogged) {
  // Set before the first frame, because start is what fills pais and idioma. The result is the
  // same 00 pair that the C locale gives.
  host.device().setLocaleQueryFails(true);
  crear({});
  host.step();
  EXPECT_EQ(PubliController::pais, "00");
  EXPECT_EQ(PubliController::idioma, "00");
  EXPECT_TRUE(Log::contains("aaa: 1654781"));
  EXPECT_TRUE(Log::contains("aaa: 1654782"));
}

TEST_F(PubliControllerSetupTest, AGoodReplyReplacesTheDefaultsAndInitialisesTheNetworksInOrder) {
  host.setLocale("es_ES");
  // 45 differs from both the default of 60 and the 120 in the reply, so the check below can tell
  // where the value came from.
  crear({"Admob", "Unity"}, [](PubliController& c) { c.tiempoEntreInterstitials = 45; });
  arrancar(respuestaCon(
      R"([{"id_ubicacion":"Orb-Interstitial-1","nombre_ubicacion":"Interstitial",)"
      R"("resolucion_ubicacion":" 720 x 1280 px","orden_redes":["Unity","Admob"],)"
      R"("descripcion":"entre niveles","ignorarTiempos":0},)"
      R"({"id_ubicacion":"Orb-Banner-1","nombre_ubicacion":"BANNER",)"
      R"("resolucion_ubicacion":"320x50","orden_redes":["Unity"],"ignorarTiempos":"FALSE"}])",
      R"("tiempo_entre_inter":120,)"));

  // The reply is written to cover the looser forms that are accepted. The kind matches in any
  // letter case, and a size may have spaces and a px suffix, so " 720 x 1280 px" gives 720 and
  // 1280. For ignorarTiempos the text "FALSE" reads as false, while the number 0 reads as true.
  EXPECT_EQ(controlador->tiempoEntreInterstitials, 120);
  EXPECT_EQ(controlador->tiempos_entre_inters, (std::vector<int>{30, 90}));
  EXPECT_EQ(controlador->categories, (Redes{"puzzle", "maze"}));
  const ZeUbicacion& inter = PubliController::ubicacionesInters.at(0);
  EXPECT_EQ(inter.id, "Orb-Interstitial-1");
  EXPECT_EQ(inter.width, 720);
  EXPECT_EQ(inter.heigth, 1280);
  EXPECT_EQ(inter.descripcion, "entre niveles");
  EXPECT_TRUE(inter.ignorarTiempos);
  EXPECT_EQ(controlador->ordenInters.at(0), (Redes{"Unity", "Admob"}));
  EXPECT_EQ(inter.orden, controlador->ordenInters.at(0));
  EXPECT_FALSE(PubliController::ubicacionesBanners.at(0).ignorarTiempos);
  EXPECT_EQ(controlador->ordenBanners.at(0), (Redes{"Unity"}));
  // The reply has no rewarded placement, so this table keeps its default.
  EXPECT_EQ(PubliController::ubicacionesIncentivados.at(0).id,
            "PorDefecto-Incentivado-720x1080px-1");
  EXPECT_EQ(PubliController::pais, "ES");
  ASSERT_TRUE(PubliController::manejadoresRedes.has_value());
  ASSERT_EQ(PubliController::manejadoresRedes->size(), 2U);
  // The list of networks keeps the order of controladoresRedes, so index 1 is Unity.
  EXPECT_EQ((*PubliController::manejadoresRedes)[1].get(), &red(1));
  EXPECT_EQ(red(0).inicializaciones, 1);
  EXPECT_EQ(red(1).iac, controlador);
}

TEST_F(PubliControllerSetupTest, AReplyWithoutTheSingleSpacingResetsItToSixty) {
  // The scene's 45 does not survive a reply without the key: the value goes to 60 and not back to
  // what the scene had set.
  crear({"Admob"}, [](PubliController& c) { c.tiempoEntreInterstitials = 45; });
  arrancar();
  EXPECT_EQ(controlador->tiempoEntreInterstitials, 60);
  EXPECT_EQ(red(0).inicializaciones, 1);
}

// A pair of array values and what they should read as; an empty optional stands for no list at
// all.
struct LecturaCase {
  std::string label;
  // Holds both keys without a comma at the end, since the test adds it; the extra of respuestaCon
  // needs its own.
  std::string extra;
  std::optional<std::vector<int>> tiempos;
  std::optional<Redes> categorias;
};

class PubliControllerArrayReadTest : public MediationTest,
                                     public ::testing::WithParamInterface<LecturaCase> {};

TEST_P(PubliControllerArrayReadTest, ArraysOfOtherShapesReadAsNoneAndSetUpGoesOn) {
  crear({"Admob"});
  arrancar(R"([{)" + GetParam().extra +
           R"(,"ubicaciones":[{"nombre_ubicacion":"x","orden_redes":[]}]}])");
  EXPECT_EQ(controlador->tiempos_entre_inters, GetParam().tiempos);
  EXPECT_EQ(controlador->categories, GetParam().categorias);
  EXPECT_EQ(red(0).inicializaciones, 1);
}

// A lone 0 or a lone empty text counts as no list, and so do null, a scalar and an empty array. A
// 0 followed by other numbers is kept, as [0,30] shows. Elements are converted one by one: the
// text "45" becomes 45, 2.9 is cut to 2, and the number 7 becomes the text "7" among the
// categories.
INSTANTIATE_TEST_SUITE_P(
    Replies, PubliControllerArrayReadTest,
    ::testing::Values(
        LecturaCase{"Nulls", R"("tiempo_entre_inters":null,"categories":null)", {}, {}},
        LecturaCase{
            "LoneZeroAndLoneEmpty", R"("tiempo_entre_inters":[0],"categories":[""])", {}, {}},
        LecturaCase{"Scalars", R"("tiempo_entre_inters":30,"categories":"puzzle")", {}, {}},
        LecturaCase{"ZeroThenThirty", R"("tiempo_entre_inters":[0,30],"categories":["a",7])",
                    std::vector<int>{0, 30}, Redes{"a", "7"}},
        LecturaCase{"NumbersAsText",
                    R"("tiempo_entre_inters":["45",2.9],"categories":[])",
                    std::vector<int>{45, 2},
                    {}}),
    [](const auto& info) { return info.param.label; });

TEST_F(PubliControllerSetupTest, AnEmptyWaterfallIsAcceptedAndItsPlacementShowsNothing) {
  crear({"Admob"});
  arrancar(respuestaCon(R"([{"id_ubicacion":"R-1","nombre_ubicacion":"incentivado",)"
                        R"("orden_redes":[]}])"));
  EXPECT_EQ(red(0).inicializaciones, 1);
  // An empty array is stored as no waterfall, not as one of length zero. The request then ends
  // without the message for a waterfall that has run out.
  EXPECT_FALSE(controlador->ordenIncentivados.at(0).has_value());
  controlador->mostrarIncentivado(0);
  EXPECT_TRUE(red(0).incentivados.empty());
  EXPECT_FALSE(Log::contains("La cascada ha terminado"));
}

TEST_F(PubliControllerSetupTest, APlacementOfAnotherKindIsIgnored) {
  crear({"Admob"});
  arrancar(respuestaCon(R"([{"id_ubicacion":"N-9","nombre_ubicacion":"video",)"
                        R"("orden_redes":["Unity"]}])"));
  // The unknown kind is passed over before its number matters: N-9 would lie outside a table of
  // one entry, yet set-up still reaches the networks.
  EXPECT_EQ(red(0).inicializaciones, 1);
  esperarPorDefecto(PubliController::ubicacionesInters, "PorDefecto-Interstitial-720x1080px-1");
}

TEST_F(PubliControllerSetupTest, ALaterPlacementOfTheSameKindAndNumberReplacesAnEarlierOne) {
  crear({"Admob"});
  arrancar(respuestaCon(R"([{"id_ubicacion":"I-1","nombre_ubicacion":"interstitial",)"
                        R"("orden_redes":["Unity"]},)"
                        R"({"id_ubicacion":"J-1","nombre_ubicacion":"Interstitial",)"
                        R"("orden_redes":["Admob"]}])"));
  // Both ids end in -1 and so share index 0; the text before the number plays no part. The later
  // entry replaces the id and the order together.
  EXPECT_EQ(PubliController::ubicacionesInters.at(0).id, "J-1");
  EXPECT_EQ(controlador->ordenInters.at(0), (Redes{"Admob"}));
}

TEST_F(PubliControllerSetupTest, AnObjectWithoutANetworkIsLoggedAndTheOthersWork) {
  crear({"Admob"});
  // Placed first, so that the test shows the loop going on to Admob after the failure.
  controlador->controladoresRedes.insert(controlador->controladoresRedes.begin(),
                                         GameObject::create("Vacio"));
  arrancar();
  EXPECT_TRUE(
      Log::contains("aaa PubliController-110: Error en Controladores Redes, no se puede cargar el "
                    "ZeControladorRed. "));
  EXPECT_EQ(red(0).inicializaciones, 1);
  // The lookup ignores letter case: the network is called "Admob".
  EXPECT_EQ(PubliController::getControladorRed("admob"), &red(0));
}

// A network whose SDK binding throws while it starts.
class RedQueFallaAlIniciar : public FakeRed {
 public:
  RedQueFallaAlIniciar() : FakeRed("Rota") {}
  // The text thrown here should turn up at the end of the logged message.
  void inicializar(PubliController* /*iac*/) override { throw std::runtime_error("sin sdk"); }
};

TEST_F(PubliControllerSetupTest, ANetworkThatFailsToStartIsLoggedAndTheNextIsStillStarted) {
  crear({}, [](PubliController& c) {
    GameObject* rota = GameObject::create("Rota");
    rota->addComponent<RedQueFallaAlIniciar>();
    c.controladoresRedes.emplace_back(rota);
  });
  // Added by hand because crear puts the networks it is given ahead of those added in its
  // callback, and the failing one has to come first. This network is not in redes, so red() cannot
  // reach it.
  GameObject* buena = GameObject::create("Buena");
  FakeRed* admob = buena->addComponent<FakeRed>("Admob");
  controlador->controladoresRedes.emplace_back(buena);
  arrancar();
  EXPECT_TRUE(Log::contains("no se puede cargar el ZeControladorRed. sin sdk"));
  EXPECT_EQ(admob->inicializaciones, 1);
}

// Replies that end set-up early: the defaults stay, no network is initialised, the reason is
// logged.
struct FalloCase {
  std::string label;
  std::string body;
  int status;
  std::string motivo;  // part of the logged reason
};

class PubliControllerBadReplyTest : public MediationTest,
                                    public ::testing::WithParamInterface<FalloCase> {};

TEST_P(PubliControllerBadReplyTest, EndsSetUpWithTheDefaultsAndNoNetworks) {
  crear({"Admob"});
  arrancar(GetParam().body, GetParam().status);
  // No value here means that set-up never reached the networks, unlike a list that is present but
  // empty.
  EXPECT_FALSE(PubliController::manejadoresRedes.has_value());
  EXPECT_EQ(red(0).inicializaciones, 0);
  esperarPorDefecto(PubliController::ubicacionesBanners, "PorDefecto-Banner-728x90px-1");
  esperarPorDefecto(PubliController::ubicacionesInters, "PorDefecto-Interstitial-720x1080px-1");
  EXPECT_TRUE(Log::contains(GetParam().motivo)) << GetParam().motivo;
  // The default waterfall is still in place, but without started networks the request has nowhere
  // to go.
  controlador->mostrarInter(0);
  EXPECT_TRUE(red(0).inters.empty());
}

// Stands ahead of a placement with a bad size in one case below. The test still expects the
// default banner table there, so a size that cannot be read also keeps the good entries before it
// from being stored.
const std::string kUbicacionBuena =
    R"({"id_ubicacion":"B-1","nombre_ubicacion":"banner","orden_redes":["Admob"]})";

// The cases follow the order of the checks. A body under two characters is refused by its length;
// "[]" is long enough but holds no object. "[42]" is valid JSON and fails at the first required
// key, followed by categories and then ubicaciones. The index is the number at the end of the id
// minus one: I-2 gives 1, which a table of one entry does not have, and "Nativo-uno" has no number
// and gives -1.
INSTANTIATE_TEST_SUITE_P(
    Replies, PubliControllerBadReplyTest,
    ::testing::Values(
        FalloCase{"ServerError", "<html>Internal Server Error</html>", 500, "no es JSON"},
        FalloCase{"EmptyBody", "", 200, "0 caracteres"},
        FalloCase{"OneCharacter", "[", 200, "1 caracteres"},
        FalloCase{"EmptyArray", "[]", 200, "no es JSON"},
        FalloCase{"NotJson", "[not json]", 200, "no es JSON"},
        FalloCase{"NotAnObject", "[42]", 200, "falta tiempo_entre_inters"},
        FalloCase{"NoSpacingList", R"([{"categories":[],"ubicaciones":[]}])", 200,
                  "falta tiempo_entre_inters"},
        FalloCase{"NoCategories", R"([{"tiempo_entre_inters":[],"ubicaciones":[]}])", 200,
                  "falta categories"},
        FalloCase{"NoPlacements", R"([{"tiempo_entre_inters":[],"categories":[]}])", 200,
                  "falta ubicaciones"},
        FalloCase{"NullPlacements", respuestaCon("null"), 200, "ninguna ubicación"},
        FalloCase{"EmptyPlacements", respuestaCon("[]"), 200, "ninguna ubicación"},
        FalloCase{"PlacementsAsText", respuestaCon(R"("banner")"), 200, "ninguna ubicación"},
        FalloCase{"NoWaterfall",
                  respuestaCon(R"([{"id_ubicacion":"B-1","nombre_ubicacion":"banner"}])"), 200,
                  "falta orden_redes"},
        FalloCase{"NullKind",
                  respuestaCon(R"([{"id_ubicacion":"B-1","nombre_ubicacion":null,)"
                               R"("orden_redes":[]}])"),
                  200, "nombre_ubicacion es null"},
        FalloCase{"SizeWithoutX",
                  respuestaCon("[" + kUbicacionBuena +
                               R"(,{"id_ubicacion":"B-1",)"
                               R"("nombre_ubicacion":"banner","resolucion_ubicacion":"728-90",)"
                               R"("orden_redes":[]}])"),
                  200, "728-90"},
        FalloCase{"SizeNotANumber",
                  respuestaCon(R"([{"nombre_ubicacion":"banner","resolucion_ubicacion":"ax90",)"
                               R"("orden_redes":[]}])"),
                  200, "ax90"},
        FalloCase{"SizeNull",
                  respuestaCon(R"([{"nombre_ubicacion":"banner","resolucion_ubicacion":null,)"
                               R"("orden_redes":[]}])"),
                  200, "no da dos números: null"},
        FalloCase{"SecondPlacementOfADefaultScene",
                  respuestaCon(R"([{"id_ubicacion":"I-2","nombre_ubicacion":"interstitial",)"
                               R"("orden_redes":["Admob"]}])"),
                  200, "tiene el índice 1 y la tabla tiene 1"},
        FalloCase{"IndexNotANumber",
                  respuestaCon(R"([{"id_ubicacion":"Nativo-uno","nombre_ubicacion":"nativo",)"
                               R"("orden_redes":["Admob"]}])"),
                  200, "tiene el índice -1"}),
    [](const auto& info) { return info.param.label; });

TEST_F(PubliControllerSetupTest, AServerThatIsNotThereEndsSetUp) {
  crear({"Admob"});
  host.step(4);  // nobody answers: the connection fails
  EXPECT_FALSE(PubliController::manejadoresRedes.has_value());
  EXPECT_TRUE(Log::contains("aaa PubliController: No se pudieron pedir los datos de la app"));
}

TEST_F(PubliControllerSetupTest, ATimedOutRequestEndsSetUp) {
  crear({"Admob"});
  // Built by hand because a timeout has an error and a text but no status or body. The text is
  // passed on to the log.
  HttpResponse agotado;
  agotado.error = HttpError::Timeout;
  agotado.errorText = "timed out after 15 s";
  host.web().answer(kDatosApp, agotado);
  host.step(4);
  EXPECT_FALSE(PubliController::manejadoresRedes.has_value());
  EXPECT_EQ(red(0).inicializaciones, 0);
  EXPECT_TRUE(Log::contains("timed out after 15 s"));
}

TEST_F(PubliControllerSetupTest, WhatWasReadBeforeAFaultStays) {
  // Two entries make a banner table of two, so B-2 (index 1) fits and B-3 (index 2) is the fault.
  // Placements are stored one after another, so B-2 stays, as do the spacing and the categories
  // read before it. The networks are not started, because that step comes after the last
  // placement.
  crear({"Admob"}, [](PubliController& c) { c.ordenPorDefectoBanners = {"Admob", "Admob"}; });
  arrancar(respuestaCon(R"([{"id_ubicacion":"B-2","nombre_ubicacion":"banner",)"
                        R"("orden_redes":["Unity"]},)"
                        R"({"id_ubicacion":"B-3","nombre_ubicacion":"banner",)"
                        R"("orden_redes":["Unity"]}])",
                        R"("tiempo_entre_inter":45,)"));
  EXPECT_EQ(controlador->tiempoEntreInterstitials, 45);
  EXPECT_EQ(controlador->categories, (Redes{"puzzle", "maze"}));
  EXPECT_EQ(PubliController::ubicacionesBanners.at(1).id, "B-2");
  EXPECT_EQ(controlador->ordenBanners.at(1), (Redes{"Unity"}));
  EXPECT_FALSE(PubliController::manejadoresRedes.has_value());
}

}  // namespace
}  // namespace orb::test
