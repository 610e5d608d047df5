/*
 * Places a localised picture, an animation, a sound switch picture and the hint texts on one host
 * and checks that they agree on the device language. The parameterised test sets the language,
 * builds the elements, runs one frame and then compares each picture and text with the case.
 * Pictures come in two variants, whereas hints have a table of five languages. A separate test
 * follows the shared Instance reference of the hint component as objects are created and
 * destroyed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "shell/AnimateLocalizableImage.h"
#include "shell/AnimateSoundImageUpdate.h"
#include "shell/LocalizarImagen.h"
#include "shell/TextosIdiomas.h"
#include "tests/shell/ShellFixture.h"

namespace shell::test {
namespace {

using L = orb::SystemLanguage;

struct Hints {
  std::string cartas;
  std::string conejo;
  std::string pequeGrande;
  std::string reina;
};

// These texts are compared as whole strings, so spelling, spacing and punctuation must match the
// component's own to the character. A wording change there has to be repeated here.
const Hints kSpanish{"Consigue items y destruye las cartas", "Busca al conejo blanco",
                     "Házte pequeña para pasar", "Cuidado con la Reina Roja!"};
const Hints kEnglish{"Get items to destroy the cards", "Find the white rabbit",
                     "Get smaller to pass", "Be carefull with the Red Queen!"};
const Hints kTurkish{"Kartları yok etmek için nesneleri  topla", "Beyaz tavşanı bul",
                     "Kapıdan geçmek için küçülün!", "Kırmızı Kraliçe'ye dikkat et!"};
const Hints kRussian{"Получи предменты для уничтожения карт", "Найти белого кролика",
                     "Уменьшь себя чтобы пройти", "Будь осторожны с красной королевой"};
const Hints kPolish{"Zdobądź przedmioty do zniszczenia kart", "Znajdź białego królika",
                    "Zmniejsz się, aby przejść", "Uważaj na czerwoną królową"};

struct LanguageCase {
  L language;
  std::string variant;  // the picture variant every two-variant element shows: "es" or "en"
  // Points at one of the constants above, which exist for the whole run, so several languages can
  // share the same expected texts.
  const Hints* hints;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << orb::toString(c.language);
}

class LocalisedElementsTest : public ShellFixture,
                              public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LocalisedElementsTest, PicturesFollowTheTwoVariantRuleAndHintsTheirOwnTable) {
  const LanguageCase& c = GetParam();
  // The language has to be set before the elements are made, since they choose their variant by
  // the end of the single frame below.
  device.setLanguageOverride(c.language);

  auto* picture = makeOnImage<LocalizarImagen>("Picture", [](LocalizarImagen& p) {
    p.imIng = sprite("picture-en");
    p.imEsp = sprite("picture-es");
  });
  auto* animation = makeOnImage<AnimateLocalizableImage>("Animation", [](auto& a) {
    a.duration = 1;
    a.EnSprites = {sprite("anim-en-0"), sprite("anim-en-1")};
    a.EsSprites = {sprite("anim-es-0"), sprite("anim-es-1")};
  });
  auto* soundSwitch = makeOnImage<AnimateSoundImageUpdate>("Switch", [](auto& s) {
    s.EnOnSound = sprite("on-en");
    s.EnOffSound = sprite("off-en");
    s.EsOnSound = sprite("on-es");
    s.EsOffSound = sprite("off-es");
  });
  // Created active straight away, because this component has no fields to fill in first.
  auto* texts = orb::GameObject::create("Texts")->addComponent<TextosIdiomas>();
  host.step();

  EXPECT_EQ(shown(*picture->getComponent<orb::Image>()), "picture-" + c.variant);
  EXPECT_EQ(shown(*animation->getComponent<orb::Image>()), "anim-" + c.variant + "-0");
  // The test does not turn the sound off, so the "on" picture is the one expected.
  EXPECT_EQ(shown(*soundSwitch->getComponent<orb::Image>()), "on-" + c.variant);
  EXPECT_EQ(texts->getTextoCartas(), c.hints->cartas);
  EXPECT_EQ(texts->getTextoConejo(), c.hints->conejo);
  EXPECT_EQ(texts->getTextoPequeGrande(), c.hints->pequeGrande);
  EXPECT_EQ(texts->getTextoReina(), c.hints->reina);
}

// Turkish, Russian and Polish show that the two rules are separate: they have hints of their own
// but the English pictures. French and Unknown get English for both.
INSTANTIATE_TEST_SUITE_P(DeviceLanguages, LocalisedElementsTest,
                         ::testing::Values(LanguageCase{L::Spanish, "es", &kSpanish},
                                           LanguageCase{L::English, "en", &kEnglish},
                                           LanguageCase{L::French, "en", &kEnglish},
                                           LanguageCase{L::Turkish, "en", &kTurkish},
                                           LanguageCase{L::Russian, "en", &kRussian},
                                           LanguageCase{L::Polish, "en", &kPolish},
                                           LanguageCase{L::Unknown, "en", &kEnglish}),
                         [](const auto& info) {
                           // The language becomes part of the test's name, so each listed language
                           // may appear only once and its text must be valid in a name.
                           return std::string(orb::toString(info.param.language));
                         });

class HintTextsTest : public ShellFixture {};

TEST_F(HintTextsTest, InstanceIsTheNewestAndReadsEmptyOnceDestroyed) {
  auto* first = orb::GameObject::create("First")->addComponent<TextosIdiomas>();
  EXPECT_EQ(TextosIdiomas::Instance.get(), first);
  auto* second = orb::GameObject::create("Second")->addComponent<TextosIdiomas>();
  EXPECT_EQ(TextosIdiomas::Instance.get(), second);
  // Destroying the newest component must leave Instance empty. It does not go back to the first
  // one, although that object still exists. The frame that follows lets the destruction take
  // effect before the check.
  orb::destroy(&second->gameObject());
  host.step();
  EXPECT_FALSE(TextosIdiomas::Instance);
}

}  // namespace
}  // namespace shell::test
