/*
 * Exercises a controller that talks to a social SDK as soon as it is created and gathers device
 * data into static fields when it starts. addController performs the creation, while the SDK's
 * initialisation result and the start arrive during host.step(), so checks made before and after a
 * step tell the two phases apart. The static fields outlive the controller that filled them, and
 * inicializada decides whether a later controller gathers again. Two parameterised suites reuse
 * the fixture for the country taken from the locale and the code returned for a system language.
 */
#include "ads/ZeAnaliticaController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads/MyAnalytic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "tests/ads/SdkServices.h"
#include "tests/platform/sdk/EventLines.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Builds an expected event that has a name and nothing else: the second member stays empty and the
// third is nullopt.
EventRecord plain(std::string name) {
  return {std::move(name), {}, std::nullopt};
}

class ZeAnaliticaControllerTest : public ::testing::Test {
 protected:
  // Pins the locale so that the country does not depend on the machine running the tests; the "ES"
  // expected further down comes from here.
  ZeAnaliticaControllerTest() { device.setLocaleOverride("es_ES"); }

  // The fields are assigned after addComponent has returned, so creation cannot see them. They
  // have to be in place before the next host.step(), which runs the start that copies them into
  // the static fields.
  ZeAnaliticaController* addController(int appId = 7, std::string version = "3") {
    auto* controller = GameObject::create("Analitica")->addComponent<ZeAnaliticaController>();
    controller->AppID = appId;
    controller->VersionCode = std::move(version);
    return controller;
  }

  // Declaration order matters: sdks and device take the host's data folder, and installedDevice
  // refers to device. Destruction runs in reverse, so the device is withdrawn as a service before
  // it goes away.
  TestHost host;
  SdkServices sdks{host.dataFolder()};
  Settings settings;
  Device device{settings, host.dataFolder()};
  ScopedService<Device> installedDevice{device};
};

TEST_F(ZeAnaliticaControllerTest, UninitialisedSocialSdkIsInitialisedThenTheAppActivated) {
  addController();
  EXPECT_EQ(sdks.social.initializeCalls(), 1);
  // Initialisation has been requested but has not reported back yet, so no activation may have
  // been sent at this point.
  EXPECT_THAT(sdks.social.events(), IsEmpty());
  host.step();
  EXPECT_THAT(sdks.social.events(), ElementsAre(plain("activate_app")));
}

TEST_F(ZeAnaliticaControllerTest, InitialisationEndingAfterTheControllerWentStillActivates) {
  ZeAnaliticaController* controller = addController();
  // The object is destroyed before the SDK reports back, so the completion must be able to
  // activate the app without touching the controller.
  destroy(&controller->gameObject());
  host.step(2);
  EXPECT_THAT(sdks.social.events(), ElementsAre(plain("activate_app")));
}

TEST_F(ZeAnaliticaControllerTest, AlreadyInitialisedSocialSdkIsActivatedAtCreation) {
  sdks.social.setInitialized(true);
  addController();
  EXPECT_THAT(sdks.social.events(), ElementsAre(plain("activate_app")));
  EXPECT_EQ(sdks.social.initializeCalls(), 0);
}

TEST_F(ZeAnaliticaControllerTest, FailedSocialInitialisationIsLoggedAndAppEventsStillGoOut) {
  sdks.social.setInitializationSucceeds(false);
  addController();
  host.step();
  EXPECT_TRUE(Log::contains("ZeAnaliticaController: Failed to Initialize the social SDK"));
  // The failed initialisation produced no activate_app, yet the level event still reaches the SDK,
  // with the level number appended to its name: 2 gives LEVEL_START_2.
  MyAnalytic::EventLevelStart(2);
  EXPECT_THAT(sdks.social.events(), ElementsAre(plain("LEVEL_START_2")));
}

TEST_F(ZeAnaliticaControllerTest, HideCallbackPausesTheGameAndShowingResumesIt) {
  addController();
  host.step();
  // The argument says whether the game is visible: false stops time at scale 0, true restores it
  // to 1.
  sdks.social.fireHide(false);
  host.step();
  EXPECT_EQ(Time::timeScale(), 0);
  sdks.social.fireHide(true);
  host.step();
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ZeAnaliticaControllerTest, StartGathersTheDeviceDataOncePerRun) {
  addController(42, "17");
  host.step();
  EXPECT_EQ(ZeAnaliticaController::IDApp, 42);
  EXPECT_EQ(ZeAnaliticaController::Version, "17");
  EXPECT_THAT(ZeAnaliticaController::id_telefono, MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(ZeAnaliticaController::id_telefono, device.deviceId());
  EXPECT_EQ(ZeAnaliticaController::pais, "ES");
  EXPECT_TRUE(ZeAnaliticaController::inicializada);

  // The second controller differs in locale, id and version, so gathering again would change at
  // least one of the checked fields. All three keep the first controller's values because
  // inicializada is already true.
  device.setLocaleOverride("fr_FR");
  addController(99, "18");
  host.step();
  EXPECT_EQ(ZeAnaliticaController::IDApp, 42);
  EXPECT_EQ(ZeAnaliticaController::Version, "17");
  EXPECT_EQ(ZeAnaliticaController::pais, "ES");
}

struct CountryCase {
  const char* label;
  const char* locale;
  const char* pais;
};

class ZeAnaliticaControllerCountryTest : public ZeAnaliticaControllerTest,
                                         public ::testing::WithParamInterface<CountryCase> {};

// The country is the part after the underscore, without a codeset: "en_GB.UTF-8" gives "GB". A
// locale with no country gives an empty string and still counts as a successful gathering, unlike
// a failed query, which leaves "00" and inicializada false.
TEST_P(ZeAnaliticaControllerCountryTest, PaisIsTheLocaleCountryAsGivenOrEmpty) {
  device.setLocaleOverride(GetParam().locale);
  addController();
  host.step();
  EXPECT_EQ(ZeAnaliticaController::pais, GetParam().pais);
  EXPECT_TRUE(ZeAnaliticaController::inicializada);
}

INSTANTIATE_TEST_SUITE_P(Locales, ZeAnaliticaControllerCountryTest,
                         ::testing::Values(CountryCase{"Country", "es_ES", "ES"},
                                           CountryCase{"CountryWithCodeset", "en_GB.UTF-8", "GB"},
                                           CountryCase{"LanguageOnly", "es", ""},
                                           CountryCase{"PosixLocale", "C", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ZeAnaliticaControllerTest, FailedLocaleQueryKeeps00AndTheNextStartGathersAgain) {
  device.setLocaleQueryFails(true);
  addController(5, "2");
  host.step(3);
  EXPECT_EQ(ZeAnaliticaController::pais, "00");
  EXPECT_FALSE(ZeAnaliticaController::inicializada);
  // The app id is stored even though the locale query failed, so a set IDApp does not mean that
  // gathering finished; inicializada is the field that tells.
  EXPECT_EQ(ZeAnaliticaController::IDApp, 5);
  EXPECT_TRUE(Log::contains("ZeAnaliticaController: Could not read the default locale"));

  // Because the failed start left inicializada false, this second controller gathers from the
  // beginning and replaces 5 with 6 as well as "00" with "ES".
  device.setLocaleQueryFails(false);
  addController(6, "4");
  host.step();
  EXPECT_EQ(ZeAnaliticaController::pais, "ES");
  EXPECT_EQ(ZeAnaliticaController::IDApp, 6);
  EXPECT_TRUE(ZeAnaliticaController::inicializada);
}

struct LanguageCase {
  SystemLanguage language;
  const char* code;
};

class ZeAnaliticaControllerLanguageTest : public ZeAnaliticaControllerTest,
                                          public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ZeAnaliticaControllerLanguageTest, SystemLanguageGivesItsTwoLetterCode) {
  device.setLanguageOverride(GetParam().language);
  EXPECT_EQ(ZeAnaliticaController::Get2LetterISOCodeFromSystemLanguage(), GetParam().code);
}

using L = SystemLanguage;
// The last three entries share English's "EN": the simplified and traditional Chinese values and
// Unknown. Plain Chinese has its own code, "ZH". Test names come from toString, and GoogleTest
// requires them to be unique within the suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    EveryLanguage, ZeAnaliticaControllerLanguageTest,
    ::testing::Values(LanguageCase{L::Afrikaans, "AF"}, LanguageCase{L::Arabic, "AR"},
                      LanguageCase{L::Basque, "EU"}, LanguageCase{L::Belarusian, "BY"},
                      LanguageCase{L::Bulgarian, "BG"}, LanguageCase{L::Catalan, "CA"},
                      LanguageCase{L::Chinese, "ZH"}, LanguageCase{L::Czech, "CS"},
                      LanguageCase{L::Danish, "DA"}, LanguageCase{L::Dutch, "NL"},
                      LanguageCase{L::English, "EN"}, LanguageCase{L::Estonian, "ET"},
                      LanguageCase{L::Faroese, "FO"}, LanguageCase{L::Finnish, "FI"},
                      LanguageCase{L::French, "FR"}, LanguageCase{L::German, "DE"},
                      LanguageCase{L::Greek, "EL"}, LanguageCase{L::Hebrew, "IW"},
                      LanguageCase{L::Hungarian, "HU"}, LanguageCase{L::Icelandic, "IS"},
                      LanguageCase{L::Indonesian, "IN"}, LanguageCase{L::Italian, "IT"},
                      LanguageCase{L::Japanese, "JA"}, LanguageCase{L::Korean, "KO"},
                      LanguageCase{L::Latvian, "LV"}, LanguageCase{L::Lithuanian, "LT"},
                      LanguageCase{L::Norwegian, "NO"}, LanguageCase{L::Polish, "PL"},
                      LanguageCase{L::Portuguese, "PT"}, LanguageCase{L::Romanian, "RO"},
                      LanguageCase{L::Russian, "RU"}, LanguageCase{L::SerboCroatian, "SH"},
                      LanguageCase{L::Slovak, "SK"}, LanguageCase{L::Slovenian, "SL"},
                      LanguageCase{L::Spanish, "ES"}, LanguageCase{L::Swedish, "SV"},
                      LanguageCase{L::Thai, "TH"}, LanguageCase{L::Turkish, "TR"},
                      LanguageCase{L::Ukrainian, "UK"}, LanguageCase{L::Vietnamese, "VI"},
                      LanguageCase{L::ChineseSimplified, "EN"},
                      LanguageCase{L::ChineseTraditional, "EN"}, LanguageCase{L::Unknown, "EN"}),
    [](const auto& info) { return std::string(toString(info.param.language)); });

}  // namespace
}  // namespace orb::test
