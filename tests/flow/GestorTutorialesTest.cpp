/*
 * Checks the timing of the tutorial panel by stepping a test host frame by frame and comparing
 * what the panel shows with a list of timed changes. The helper open() stores a level, builds an
 * inactive panel with its picture and then activates it, which starts the sequence. From there
 * shown() reduces the panel to one word, and watch() turns the frames into changes timed from the
 * activation. The expected times follow a rhythm of 0.5 s blank and 3 s picture per tutorial, so
 * two tutorials close the panel at 7 s.
 */
#include "flow/GestorTutoriales.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "tests/flow/TutosetFixture.h"

namespace tutoset::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Image_loc = GestorTutoriales::Image_loc;
using orb::SystemLanguage;

// The file name and size are fillers; the tests tell pictures apart by name alone.
std::shared_ptr<const orb::Sprite> sprite(const std::string& name) {
  return std::make_shared<const orb::Sprite>(orb::Sprite{name, name + ".png", 64, 64});
}

// A tutorial with a Spanish and an English picture, "<stem>_es" and "<stem>_en".
Tutorial bilingual(int level, TypeTuto name, const std::string& stem) {
  return {level,
          name,
          {{SystemLanguage::Spanish, sprite(stem + "_es")},
           {SystemLanguage::English, sprite(stem + "_en")}}};
}

// What the tutorial panel shows at some moment.
struct Change {
  double at;  // [s] since the panel was activated
  std::string shown;
  friend bool operator==(const Change&, const Change&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed ElementsAre prints readable
// times and names.
void PrintTo(const Change& change, std::ostream* out) {
  *out << "{" << change.at << " s: " << change.shown << "}";
}

// Each wait ends on the first frame past its time, so every wait of a sequence may end a frame
// late.
MATCHER_P2(ShowsAt, seconds, what,
           std::string("shows ") + what + " at " + testing::PrintToString(seconds) + " s") {
  // The 0.05 s margin leaves room for those late frames but stays far below the 0.5 s blank, so a
  // missing or doubled blank still fails.
  return arg.shown == what && std::abs(arg.at - seconds) <= 0.05;
}

class GestorTutorialesTest : public TutosetFixture {
 protected:
  // The level and the fields must be in place before setActive(true), because activation starts
  // the sequence that uses them. The manager is returned so that a test can skip tutorials; panel
  // and image then refer to the newest panel.
  GestorTutoriales& open(std::vector<Tutorial> tutorials, int nivel, bool modeGame = true) {
    host.prefs().setInt("nivel", nivel);
    panel = orb::GameObject::create("PanelTutos", orb::Activation::Inactive);
    auto* manager = panel->addComponent<GestorTutoriales>();
    orb::GameObject* picture =
        orb::GameObject::create("ImageTuto", orb::Activation::Active, &panel->transform());
    image = picture->addComponent<orb::Image>();
    manager->imageTuto = image;
    manager->tutorials = std::move(tutorials);
    manager->modeGame = modeGame;
    // Read before the activation, so time 0 is the moment the panel opens.
    openedAt = orb::Time::time();
    panel->setActive(true);
    return *manager;
  }

  // "closed" once the panel is hidden, "blank" while the picture is hidden, else its name
  // ("(none)" for an empty picture).
  std::string shown() const {
    // Tested first, since the state of the picture no longer matters once the panel is hidden.
    if (!panel->activeSelf()) {
      return "closed";
    }
    if (!image->enabled()) {
      return "blank";
    }
    return image->sprite() ? image->sprite()->name : "(none)";
  }

  // Runs `seconds` frame by frame and lists every change of what is shown, with its time.
  std::vector<Change> watch(double seconds) {
    std::vector<Change> changes;
    // The starting state is only the baseline and is not listed, so a test that cares about it
    // checks shown() before watching.
    std::string before = shown();
    const double until = orb::Time::time() + seconds;
    // The tiny margin absorbs rounding in the summed frame times, which could otherwise add a
    // frame.
    while (orb::Time::time() < until - 1e-9) {
      host.step();
      const std::string now = shown();
      if (now != before) {
        // Counted from the opening even if watch() starts later, as it does in the skipping tests.
        changes.push_back({orb::Time::time() - openedAt, now});
        before = now;
      }
    }
    return changes;
  }

  orb::GameObject* panel = nullptr;
  orb::Image* image = nullptr;
  double openedAt = 0;
};

TEST_F(GestorTutorialesTest, TheTutorialsOfTheStoredLevelShowInTurnEachAfterABlank) {
  open({bilingual(1, TypeTuto::CONEJO, "conejo"), bilingual(2, TypeTuto::MONEDAS, "monedas"),
        bilingual(2, TypeTuto::INCENTIVADO, "incentivado"),
        bilingual(3, TypeTuto::CARTAS, "cartas")},
       2);
  // No frame has run yet, so the blank must begin within the activation itself.
  EXPECT_EQ(shown(), "blank");

  // Blank until 0.5, picture until 3.5, blank until 4.0, picture until 7.0; the tutorials of
  // levels 1 and 3 take no time.
  EXPECT_THAT(watch(8), ElementsAre(ShowsAt(0.5, "monedas_en"), ShowsAt(3.5, "blank"),
                                    ShowsAt(4.0, "incentivado_en"), ShowsAt(7.0, "closed")));
}

TEST_F(GestorTutorialesTest, ThePopupSoundPlaysAsEachPictureAppearsNotDuringTheBlank) {
  open({bilingual(4, TypeTuto::POCIONES, "pociones"), bilingual(4, TypeTuto::REINA, "reina")}, 4);
  // The runs stop at 0.45, 0.55, 3.85, 4.05 and 8.05 s, on either side of the pictures due at 0.5
  // and 4.0 s. Each check expects only the sounds since the check before it.
  host.run(0.45);
  EXPECT_THAT(newSounds(), IsEmpty());
  host.run(0.1);
  EXPECT_THAT(newSounds(), ElementsAre("acPopup"));
  host.run(3.3);
  EXPECT_THAT(newSounds(), IsEmpty()) << "the second tutorial is still in its blank";
  host.run(0.2);
  EXPECT_THAT(newSounds(), ElementsAre("acPopup"));
  host.run(4);
  EXPECT_THAT(newSounds(), IsEmpty()) << "closing plays nothing";
}

TEST_F(GestorTutorialesTest, ALevelWithoutTutorialsClosesThePanelAtOnceAndPlaysNothing) {
  open({bilingual(1, TypeTuto::CONEJO, "conejo"), bilingual(3, TypeTuto::CARTAS, "cartas")}, 2);
  // Checked before any frame runs: the panel has to close during its own activation.
  EXPECT_EQ(shown(), "closed");
  host.run(1);
  EXPECT_THAT(newSounds(), IsEmpty());
}

TEST_F(GestorTutorialesTest, NoStoredLevelMeansLevelOne) {
  // The panel is built by hand here because open() would store a level again.
  host.prefs().deleteKey("nivel");
  panel = orb::GameObject::create("PanelTutos", orb::Activation::Inactive);
  auto* manager = panel->addComponent<GestorTutoriales>();
  image = orb::GameObject::create("ImageTuto", orb::Activation::Active, &panel->transform())
              ->addComponent<orb::Image>();
  manager->imageTuto = image;
  manager->tutorials = {bilingual(1, TypeTuto::CONEJO, "conejo")};
  panel->setActive(true);
  EXPECT_EQ(manager->level, 1);
  ASSERT_EQ(manager->tutorialsToShow.size(), 1U);
}

TEST_F(GestorTutorialesTest, OutsideGameModeEveryTutorialShowsInListOrderWhateverTheLevel) {
  // No tutorial belongs to the stored level 2, so both showing proves that the level is ignored,
  // and level 3 before level 1 proves that the list is not sorted.
  open({bilingual(3, TypeTuto::CARTAS, "cartas"), bilingual(1, TypeTuto::CONEJO, "conejo")}, 2,
       false);
  EXPECT_THAT(watch(7.5), ElementsAre(ShowsAt(0.5, "cartas_en"), ShowsAt(3.5, "blank"),
                                      ShowsAt(4.0, "conejo_en"), ShowsAt(7.0, "closed")));
}

struct LanguageCase {
  SystemLanguage device;
  std::vector<SystemLanguage> pictures;  // one picture per entry, named after its language
  std::string expected;
};

TEST_F(GestorTutorialesTest, ThePictureIsTheDeviceLanguagesElseEnglishElseNone) {
  // Polish falls back to English, while French finds neither its own picture nor an English one
  // and does not take the Spanish one. Turkish is listed twice to cover a duplicate entry.
  const std::vector<LanguageCase> cases = {
      {SystemLanguage::Spanish, {SystemLanguage::Spanish, SystemLanguage::English}, "Spanish"},
      {SystemLanguage::English, {SystemLanguage::Spanish, SystemLanguage::English}, "English"},
      {SystemLanguage::Polish, {SystemLanguage::Spanish, SystemLanguage::English}, "English"},
      {SystemLanguage::Turkish,
       {SystemLanguage::English, SystemLanguage::Turkish, SystemLanguage::Turkish},
       "Turkish"},
      {SystemLanguage::French, {SystemLanguage::Spanish}, "(none)"},
  };
  for (const LanguageCase& c : cases) {
    host.setLanguage(c.device);
    Tutorial tutorial{1, TypeTuto::SIGILO, {}};
    for (SystemLanguage language : c.pictures) {
      tutorial.Image.push_back({language, sprite(std::string(orb::toString(language)))});
    }
    open({tutorial}, 1);
    // Just past the 0.5 s blank, while the picture is up.
    host.run(0.6);
    EXPECT_EQ(shown(), c.expected) << "device language " << orb::toString(c.device);
    // The picture would stay until 3.5 s, so the panel is hidden before the next case opens its
    // own.
    panel->setActive(false);
  }
}

TEST_F(GestorTutorialesTest, ATutorialWithoutAnyPictureIsLoggedAndShowsEmptyForItsTime) {
  open({Tutorial{2, TypeTuto::CONTRARRELOJ, {}}, bilingual(2, TypeTuto::REINA, "reina")}, 2);

  // The empty tutorial keeps its full 3 s, so the next one appears at 4.0 s as it would after a
  // normal one.
  EXPECT_THAT(watch(7.5), ElementsAre(ShowsAt(0.5, "(none)"), ShowsAt(3.5, "blank"),
                                      ShowsAt(4.0, "reina_en"), ShowsAt(7.0, "closed")));
  // Once for the whole showing, not once per frame.
  EXPECT_EQ(orb::Log::count("GestorTutoriales: tutorial CONTRARRELOJ of level 2 has no picture "
                            "in English"),
            1U);
  EXPECT_TRUE(nothingThrew());
}

TEST_F(GestorTutorialesTest, SkippingATutorialShowsTheNextAfterItsBlankForItsFullTime) {
  // One second in, and late enough that the first tutorial's own advance would fall in the
  // blank of the next.
  for (const double into : {1.0, 2.8}) {
    // The skips fall at 1.5 s and 3.3 s, and the first tutorial's own advance is due at 3.5 s.
    // That is while the second picture is up (2.0 to 5.0 s) in one case and during its blank (3.3
    // to 3.8 s) in the other.
    GestorTutoriales& manager =
        open({bilingual(5, TypeTuto::REINA, "reina"), bilingual(5, TypeTuto::SIGILO, "sigilo")}, 5);
    host.run(0.5 + into);
    ASSERT_EQ(shown(), "reina_en");

    manager.moveToNextTutoClose();
    EXPECT_EQ(shown(), "blank");

    // With 2.8 s in, the second picture is due at 3.8 s and the close at 6.8 s, a full 3 s later.
    EXPECT_THAT(watch(5),
                ElementsAre(ShowsAt(1.0 + into, "sigilo_en"), ShowsAt(4.0 + into, "closed")))
        << "skipped " << into << " s in; the first tutorial's own advance no longer fires";
  }
}

TEST_F(GestorTutorialesTest, SkippingDuringABlankRestartsItAndShowsEveryTutorialOnce) {
  GestorTutoriales& manager =
      open({bilingual(5, TypeTuto::REINA, "reina"), bilingual(5, TypeTuto::SIGILO, "sigilo")}, 5);
  host.run(0.3);

  // The new blank ends at 0.3 + 0.5 = 0.8 s and all later times move by the same 0.3 s. No picture
  // has been up yet, so the first tutorial must not be passed over.
  manager.moveToNextTutoClose();

  EXPECT_THAT(watch(7.5), ElementsAre(ShowsAt(0.8, "reina_en"), ShowsAt(3.8, "blank"),
                                      ShowsAt(4.3, "sigilo_en"), ShowsAt(7.3, "closed")));
  // One sound per picture: the abandoned blank must not play one of its own.
  EXPECT_THAT(newSounds(), ElementsAre("acPopup", "acPopup"));
}

TEST_F(GestorTutorialesTest, SkippingTheLastTutorialClosesThePanel) {
  GestorTutoriales& manager = open({bilingual(1, TypeTuto::CONEJO, "conejo")}, 1);
  host.run(1);
  manager.moveToNextTutoClose();
  EXPECT_EQ(shown(), "closed");
  // Runs past 3.5 s, when the tutorial would have ended by itself, to show that nothing reopens
  // the panel or plays again.
  host.run(4);
  EXPECT_EQ(shown(), "closed");
  EXPECT_THAT(newSounds(), ElementsAre("acPopup"));
}

}  // namespace
}  // namespace tutoset::test
