/*
 * Checks the consent popup: when it shows itself, in which language, what its link rows open, what
 * an answer stores and how the keys drive it. The tests share one order: create() builds the
 * scene, the country, language, stored answer and network names are set next, and start() then
 * makes the popup prepare itself from them. Answers end up in the preference GDPR_Aceptado, 1 for
 * accepted and 2 for rejected, with no key at all until the user has answered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads/ZeAnaliticaController.h"
#include "houseads/ZeGDPRPopup.h"
#include "platform/core/Log.h"
#include "platform/input/Key.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/houseads/HouseAdsFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// The question as the scene holds it, which is what a popup that was not translated still says.
constexpr const char* kPreguntaEscena = "Keep seeing ads that are relevant to you?";

class ZeGDPRPopupTest : public HouseAdsTest {
 protected:
  // Reads the static reference, so it may be used only after create() and while the popup lives.
  ZeGDPRPopup& popup() { return *ZeGDPRPopup::esta; }
  // Visibility is that of the first child. The popup's own object is not looked at, since it is
  // the panel below it that gets switched on and off.
  bool shown() { return popup().transform().children().at(0)->gameObject().activeSelf(); }
  std::string caption(const Ref<Button>& button) {
    return button->gameObject().getComponentInChildren<Text>(true)->text();
  }
  // Hidden rows count too, so row(3) is the fourth row of the scene even when only three networks
  // have one.
  GameObject& row(std::size_t i) {
    return popup().contenedorLinks->transform().children().at(i)->gameObject();
  }
  std::string label(std::size_t i) {
    return row(i).transform().children().at(0)->gameObject().getComponent<Text>()->text();
  }
  // A key pressed and let go, one frame each, as the window's input delivers it.
  void press(Key key) {
    host.input().queueKeyDown(key);
    host.step();
    host.input().queueKeyUp(key);
    host.step();
  }
  // The name of the highlighted button, "" when none is.
  std::string focused() {
    Button* button = popup().focusedButton();
    return button == nullptr ? "" : button->gameObject().name();
  }
};

// The device and the stored answer at start-up, and what the popup does with them.
struct Consent {
  // Becomes the test's name suffix, so it has to be unique and made of letters and digits only.
  const char* what;
  std::string country;
  SystemLanguage language;
  int answer;  // 0: never answered
  bool shows;
  bool spanish;
};

class ZeGDPRPopupRulesTest : public ZeGDPRPopupTest,
                             public ::testing::WithParamInterface<Consent> {};

TEST_P(ZeGDPRPopupRulesTest, TheCountryDecidesTheShowingAndTheLanguageTheTexts) {
  const Consent& c = GetParam();
  create();
  ZeAnaliticaController::pais = c.country;
  host.setLanguage(c.language);
  // An answer of 0 leaves the key out instead of storing a 0, because the last check of this test
  // looks at whether the key exists.
  if (c.answer != 0) {
    host.prefs().setInt("GDPR_Aceptado", c.answer);
  }
  start("", 0);
  EXPECT_EQ(shown(), c.shows);
  EXPECT_EQ(popup().pregunta->text(),
            c.spanish ? "¿Continuar viendo anuncios relevantes para ti?" : kPreguntaEscena);
  EXPECT_EQ(caption(popup().aceptar), c.spanish ? "Aceptar" : "Accept");
  EXPECT_EQ(caption(popup().rechazar), c.spanish ? "Rechazar" : "Reject");
  if (c.spanish) {
    EXPECT_THAT(popup().texto_general->text(),
                StartsWith("Nos tomamos muy en serio tu derecho a la privacidad"));
    // The spaces on both sides of the line break are part of the expected text.
    EXPECT_NE(popup().texto_general->text().find("quieras. \n Recopilamos tus datos"),
              std::string::npos);
  }
  EXPECT_FALSE(host.prefs().hasKey("GDPR_Aceptado") && c.answer == 0)
      << "nothing is stored until the user answers";
}

// Showing and translating are separate: MexicoSpanish gets Spanish texts without being shown.
// Accepted and Rejected are Spanish devices too, yet they keep the English wording, because a
// stored answer leaves the scene's texts untouched. An empty country is asked, while "00" is not.
INSTANTIATE_TEST_SUITE_P(
    Devices, ZeGDPRPopupRulesTest,
    ::testing::Values(Consent{"SpainSpanish", "ES", SystemLanguage::Spanish, 0, true, true},
                      Consent{"LowerCaseCountry", "es", SystemLanguage::Spanish, 0, true, true},
                      Consent{"MexicoSpanish", "MX", SystemLanguage::Spanish, 0, false, true},
                      Consent{"GermanyGerman", "DE", SystemLanguage::German, 0, true, false},
                      Consent{"EmptyCountry", "", SystemLanguage::English, 0, true, false},
                      Consent{"UnreadableLocale", "00", SystemLanguage::English, 0, false, false},
                      Consent{"UnitedStates", "US", SystemLanguage::English, 0, false, false},
                      Consent{"Ireland", "IE", SystemLanguage::English, 0, true, false},
                      Consent{"Greece", "GR", SystemLanguage::Greek, 0, true, false},
                      Consent{"GreeceAsTheServersWriteIt", "EL", SystemLanguage::Greek, 0, true,
                              false},
                      Consent{"Accepted", "ES", SystemLanguage::Spanish, 1, false, false},
                      Consent{"Rejected", "ES", SystemLanguage::Spanish, 2, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ZeGDPRPopupTest, EveryCountryOfTheOldListIsStillAsked) {
  // No popup is created here: isEurope is static and reads ZeAnaliticaController::pais afresh on
  // each call. Greece is in the list under both of its codes, EL and GR.
  for (const char* country :
       {"DE", "AT", "BE", "BG", "CY", "HR", "DK", "SK", "SI", "ES", "EE", "FI", "FR", "EL", "HU",
        "IO", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "UK", "CZ", "RO", "SE", "IE", "GR"}) {
    ZeAnaliticaController::pais = country;
    EXPECT_TRUE(ZeGDPRPopup::isEurope()) << country;
  }
  ZeAnaliticaController::pais = "CA";
  EXPECT_FALSE(ZeGDPRPopup::isEurope());
}

TEST_F(ZeGDPRPopupTest, OneLinkRowPerNetworkInListOrderOpensItsPolicyPage) {
  create({"Admob", "Unity"});
  // The names and links are set between create() and start(), because start() is what fills the
  // rows. A label is the public name plus " Ads Policy", so "Google Admob" gives "Google Admob Ads
  // Policy", and the house-ad network comes after the others.
  fake(0).nombrePublico = "Google Admob";
  fake(0).linkPoliticas = std::string(kPolicyPages) + "admob_gdpr.html";
  fake(1).nombrePublico = "Unity";
  start("", 0);
  EXPECT_EQ(label(0), "Google Admob Ads Policy");
  EXPECT_EQ(label(1), "Unity Ads Policy");
  EXPECT_EQ(label(2), "Plovia Ads Policy");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(row(i).activeSelf()) << i;
  }
  EXPECT_FALSE(row(3).activeSelf()) << "a row without a network stays as the scene has it";
  EXPECT_EQ(label(3), "");

  ASSERT_TRUE(row(2).getComponent<Button>()->click());
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->url(), std::string(kPolicyPages) + "plovia_gdpr.html");
  // Opening a second policy page replaces the first, so one page is alive afterwards. The replaced
  // page and the one closed by hand each give a closed notice, hence "Nuestra" twice.
  ASSERT_TRUE(row(0).getComponent<Button>()->click());
  EXPECT_EQ(page()->url(), std::string(kPolicyPages) + "admob_gdpr.html");
  EXPECT_EQ(livePages(), 1U);
  nuestra->clickCerrarInter();
  EXPECT_THAT(events.closed, ElementsAre("Nuestra", "Nuestra"));
}

TEST_F(ZeGDPRPopupTest, EachAnswerIsStoredAtOnceAndTheLastOneStays) {
  create();
  start("", 0);
  ASSERT_TRUE(shown());
  popup().aceptar->click();
  EXPECT_FALSE(shown());
  // Read through reopened preferences, so an answer that was only held in memory and not yet saved
  // would fail here.
  EXPECT_EQ(host.reopenPrefs()->getInt("GDPR_Aceptado"), 1);
  popup().mostrarPopupGDPR();
  ASSERT_TRUE(shown());
  popup().rechazar->click();
  EXPECT_FALSE(shown());
  EXPECT_EQ(host.reopenPrefs()->getInt("GDPR_Aceptado"), 2);
}

TEST_F(ZeGDPRPopupTest, KeysMoveAHighlightOverTheLinksAndAnswersAndPressIt) {
  // One network plus the house ads make two visible rows. The highlight's round is therefore
  // Enlace0, Enlace1, Rechazar, Aceptar and back to Enlace0.
  create({"Admob"});
  start("", 0);
  ASSERT_TRUE(shown());
  press(Key::Return);
  EXPECT_TRUE(shown()) << "nothing is pressed before a key has moved the highlight";
  EXPECT_EQ(focused(), "");

  // Kept from before any highlight, to prove that the row gets its own colour back and not some
  // fixed one.
  const Color rowColour = row(0).getComponent<Image>()->color();
  press(Key::Tab);
  EXPECT_EQ(focused(), "Enlace0");
  EXPECT_NE(row(0).getComponent<Image>()->color(), rowColour) << "the highlight shows";
  press(Key::DownArrow);
  EXPECT_EQ(focused(), "Enlace1") << "the house-ad network's row";
  EXPECT_EQ(row(0).getComponent<Image>()->color(), rowColour) << "the row it left is as it was";
  // Steps from the last visible row straight to Rechazar, past the rows that are hidden.
  press(Key::RightArrow);
  EXPECT_EQ(focused(), "Rechazar");
  press(Key::Tab);
  EXPECT_EQ(focused(), "Aceptar");
  press(Key::Tab);
  EXPECT_EQ(focused(), "Enlace0") << "round again; hidden rows are skipped";
  press(Key::UpArrow);
  EXPECT_EQ(focused(), "Aceptar");
  press(Key::LeftArrow);
  EXPECT_EQ(focused(), "Rechazar");

  press(Key::Space);
  EXPECT_FALSE(shown());
  EXPECT_EQ(host.reopenPrefs()->getInt("GDPR_Aceptado"), 2);
  EXPECT_EQ(focused(), "") << "an answer takes the highlight away";
}

TEST_F(ZeGDPRPopupTest, AKeyOpensAPolicyPageWhichTakesTheKeysUntilTheBackKeyClosesIt) {
  create({"Admob"});
  fake(0).linkPoliticas = std::string(kPolicyPages) + "admob_gdpr.html";
  start("", 0);
  press(Key::Tab);
  press(Key::Return);
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->url(), std::string(kPolicyPages) + "admob_gdpr.html");
  // With the page open, Tab must not move the highlight to Enlace1 and Return must not open
  // another page.
  press(Key::Tab);
  press(Key::Return);
  EXPECT_EQ(focused(), "Enlace0") << "the page on screen has the keys";
  EXPECT_EQ(livePages(), 1U);

  press(Key::Escape);
  EXPECT_EQ(livePages(), 0U);
  EXPECT_TRUE(shown()) << "the back key closes the page, not the popup";
  // The highlight is still on Enlace0 after the page has closed, so going up wraps round to
  // Aceptar and Return stores 1.
  press(Key::UpArrow);
  EXPECT_EQ(focused(), "Aceptar");
  press(Key::Return);
  EXPECT_FALSE(shown());
  EXPECT_EQ(host.reopenPrefs()->getInt("GDPR_Aceptado"), 1);
}

TEST_F(ZeGDPRPopupTest, AnAnsweredPopupCanStillBeOpenedByHand) {
  host.prefs().setInt("GDPR_Aceptado", 1);
  create();
  start("", 0);
  EXPECT_FALSE(shown());
  popup().mostrarPopupGDPR();
  EXPECT_TRUE(shown());
  // The stored answer kept start() from showing the popup, but opening it by hand still works,
  // with the question in the scene's wording.
  EXPECT_EQ(popup().pregunta->text(), kPreguntaEscena);
}

TEST_F(ZeGDPRPopupTest, WithoutALivePopupNothingIsPrepared) {
  create();
  // Destroyed before start(), so that the preparation finds the static reference empty. It must
  // log that and go on rather than reach through the reference.
  destroy(GameObject::find("ZeGDPRPopup"));
  start("", 0);
  EXPECT_FALSE(ZeGDPRPopup::esta);
  EXPECT_TRUE(Log::contains("aaa ZeGDPRPopup: No hay popup de consentimiento que preparar"));
}

}  // namespace
}  // namespace orb::test
