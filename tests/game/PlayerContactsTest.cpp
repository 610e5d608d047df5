/*
 * Drives the heroine through small mazes and checks what each contact does to her, the maze, the
 * sounds and the card tally. A test loads a level with play(), then causes contacts either
 * directly by tag, with touch() and bump(), or by walking her down a corridor with the joystick.
 * Results are read from her contacts component, the GameController that play() returns and the
 * list of new sounds. That list holds only what has sounded since it was last read, so many tests
 * read it once beforehand to empty it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/IndicadorCarta.h"
#include "game/PanelCartasManager.h"
#include "game/Timer.h"
#include "platform/anim/Animator.h"
#include "platform/input/Key.h"
#include "tests/game/LevelRunFixture.h"

namespace run::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

std::size_t countTagged(const std::string& tag) {
  return orb::GameObject::findGameObjectsWithTag(tag).size();
}

// Level 1 holds every kind of trigger in a corridor; level 2 two hearts cards and their item
// off the heroine's way; levels 3 to 5 are corridors to walk.
class PlayerContactsTest : public LevelRunFixture {
 protected:
  // Levels count from 1 in the order of this list, so play(3) loads the corridor with two shrink
  // potions. The tests depend on the order of the cells as well as on what they hold.
  PlayerContactsTest() {
    writeCatalogue({
        {"\"COINS\"", {30, 60, 90}, corridor("o ! q r p k .")},
        {"\"CARDS\"",
         {30, 60, 90},
         "+-+-+-+-+-+\n"
         "|. @ . . R|\n"
         "+ +-+-+-+ +\n"
         "|h H . H .|\n"
         "+-+-+-+-+-+\n"},
        {"", {30, 60, 90}, corridor("v . v .")},
        {"", {30, 60, 90}, corridor("v")},
        {"", {30, 60, 90}, corridor("k v . ^ .")},
    });
  }

  // Holds the joystick right (down the corridor) until `done` or the rabbit.
  template <class Done>
  void walkUntil(Done done) {
    // The joystick is not released on return, so she keeps running if the test steps on. The limit
    // of 500 frames ends the walk when neither the condition nor the rabbit is reached, and the
    // expectations after it then fail instead of the test hanging.
    host.moveJoystick(1, 0);
    for (int frame = 0; frame < 500 && !done() && !contacts().partidaGanada; ++frame) {
      host.step();
    }
  }

  std::string heroineState() const { return contacts().mirelAnimation->currentState().name; }
  float heroineScale() const { return heroine().transform().localScale().x; }

  // One state for each card on the panel, in panel order, so the expected lists below depend on
  // position.
  std::vector<CardState> tally() const {
    std::vector<CardState> states;
    for (const auto& carta : controller().PanelCartas->getComponent<PanelCartasManager>()->Cartas) {
      states.push_back(carta->state);
    }
    return states;
  }
};

TEST_F(PlayerContactsTest, ACoinIsCollectedCountedAndRemoved) {
  GameController& run = play(1);
  // Empties the list of sounds from the level's start, so that the check below sees only the
  // coin's.
  newSounds();
  touch("moneda");
  host.step();
  EXPECT_EQ(run.coinsText->text(), "1/1");
  EXPECT_EQ(countTagged("moneda"), 0u);
  EXPECT_THAT(newSounds(), ElementsAre("acMoneda"));
}

TEST_F(PlayerContactsTest, EachWarningMarkerPopsUpOnceAndDisappears) {
  play(1);
  newSounds();
  for (const char* marker : {"avisocartas", "avisoreina", "avisoconejo", "avisograndepeque"}) {
    touch(marker);
    host.step();
    EXPECT_EQ(countTagged(marker), 0u) << marker;
  }
  EXPECT_THAT(newSounds(), ElementsAre("acPopup", "acPopup", "acPopup", "acPopup"));
}

TEST_F(PlayerContactsTest, TagsNoRuleNamesAreIgnored) {
  GameController& run = play(1);
  newSounds();
  // The Ref tests false once its object is destroyed, which is how the check below tells that the
  // stranger was left alone.
  orb::Ref<orb::GameObject> stranger = orb::GameObject::create("Stranger");
  stranger->setTag("mirela");
  host.world().deliverTriggerEnter(heroine(), *stranger);
  bump(*stranger);
  host.step();
  EXPECT_TRUE(stranger);
  EXPECT_THAT(newSounds(), IsEmpty());
  EXPECT_FALSE(run.panelLooseQueen->activeSelf());
}

TEST_F(PlayerContactsTest, TheSecondShrinkPotionInARowStaysInTheMazeAndPlaysNothing) {
  play(3);
  newSounds();
  // The condition is never met, so she walks over both potions and on until the rabbit stops her.
  walkUntil([] { return false; });

  EXPECT_TRUE(contacts().mirelaScaleMini);
  EXPECT_FALSE(contacts().mirelaScaleNormal);
  EXPECT_EQ(countTagged("peque"), 1u);
  const std::vector<std::string> sounds = newSounds();
  // Counted rather than matched as a whole list, since the walk can cause other sounds, such as
  // those of winning.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "acPocionPeque"), 1);
  EXPECT_LT(heroineScale(), 1.0f) << "she is shrinking towards half size";
}

TEST_F(PlayerContactsTest, APotionWhirlsHerForTwoSecondsAndEasesHerSizeEveryPhysicsStep) {
  play(4);
  // Her scale is read after a few steps and just before the touch, so the easing is measured from
  // her real size. From a scale of 1, one step would give 1 + (0.5 - 1) * 0.04 = 0.98.
  host.step(5);
  const float before = heroineScale();
  touch("peque");
  EXPECT_TRUE(contacts().pausaRuning);
  EXPECT_EQ(heroineState(), "Remolino");

  host.step();
  // One physics step of 0.02 s closes 4 % of the gap to half size.
  EXPECT_NEAR(heroineScale(), before + (0.5f - before) * 0.04f, 1e-4);
  // Up the screen is into the corridor's wall, so she stays short of the rabbit.
  host.moveJoystick(0, 1);
  // Just over 1.8 s after the touch the whirl still holds; the 0.3 s added below passes the
  // two-second mark. The joystick is still held then, so she goes to the run animation and not to
  // idle.
  host.run(1.8);
  EXPECT_EQ(heroineState(), "Remolino") << "the joystick does not drive her animation meanwhile";
  host.run(0.3);
  EXPECT_FALSE(contacts().pausaRuning);
  EXPECT_EQ(heroineState(), "Correr");
}

TEST_F(PlayerContactsTest, ReachingTheRabbitWhileWhirlingStillWins) {
  GameController& run = play(4);
  walkUntil([] { return false; });
  EXPECT_TRUE(contacts().partidaGanada);
  // She wins before the whirl's two seconds are over, so the pause is still on. The win must take
  // over her animation all the same.
  EXPECT_TRUE(contacts().pausaRuning);
  EXPECT_EQ(heroineState(), "Win");
  EXPECT_FALSE(run.timer->timerIsRunning);
  EXPECT_THAT(events(), Contains("LEVEL_COMPLETED_4"));
}

TEST_F(PlayerContactsTest, TheCatTokenSendsTheCatAwayUntilAGrowPotionBringsItBack) {
  GameController& run = play(5);
  // The walk is made in three legs along one corridor, token, shrink potion, grow potion, each
  // going on from where the last one stopped.
  walkUntil([&run] { return !run.Cat->activeSelf(); });
  EXPECT_FALSE(run.Cat->activeSelf());
  EXPECT_EQ(countTagged("gato"), 0u);

  walkUntil([this] { return contacts().mirelaScaleMini; });
  EXPECT_FALSE(run.Cat->activeSelf()) << "a shrink potion leaves the cat away";

  walkUntil([this] { return contacts().mirelaScaleNormal; });
  EXPECT_TRUE(run.Cat->activeSelf());
  EXPECT_EQ(countTagged("grande"), 0u);
}

TEST_F(PlayerContactsTest, AGrowPotionWhileNormalStaysInTheMaze) {
  play(5);
  newSounds();
  touch("grande");
  host.step();
  EXPECT_EQ(countTagged("grande"), 1u);
  EXPECT_THAT(newSounds(), IsEmpty());
  EXPECT_FALSE(contacts().pausaRuning);
}

TEST_F(PlayerContactsTest, ACardTouchedBeforeItsItemIsLeftAndCanBeDestroyedAfterIt) {
  play(2);
  newSounds();
  // Held as a Ref because the test goes on asking about the card after it may have been destroyed.
  orb::Ref<orb::GameObject> card = &required("cartaCor");
  bump(*card);
  // Longer than the two seconds a beaten card takes to go, so a removal wrongly started by this
  // bump would show.
  host.run(2.1);
  EXPECT_TRUE(card);
  // The level's tutorial may sound meanwhile; the card itself makes none.
  EXPECT_THAT(newSounds(), Not(Contains("acCartas")));
  EXPECT_THAT(tally(), ElementsAre(CardState::INICIAL, CardState::INICIAL));

  touch("cor");
  EXPECT_TRUE(contacts().ItemCor);
  EXPECT_THAT(tally(), ElementsAre(CardState::OBJETO_OBTENIDO, CardState::INICIAL));
  bump(*card);
  EXPECT_EQ(contacts().cartaCorAnimation->currentState().name, "Muerte");
  EXPECT_THAT(tally(), ElementsAre(CardState::VENCIDA, CardState::INICIAL));
  // The card is still there 1.9 s after the bump and gone at 2.1 s, which places its removal at
  // about two seconds.
  host.run(1.9);
  EXPECT_TRUE(card);
  host.run(0.2);
  EXPECT_FALSE(card);
  EXPECT_THAT(newSounds(), ElementsAre("acSimbolo", "acCardArmed", "acCartas"));
}

TEST_F(PlayerContactsTest, WithTwoHeartsCardsOnlyTheTouchedOneGoesAndTheOtherStays) {
  play(2);
  std::vector<orb::GameObject*> hearts = orb::GameObject::findGameObjectsWithTag("cartaCor");
  ASSERT_EQ(hearts.size(), 2u);
  orb::Ref<orb::GameObject> first = hearts[0];
  orb::Ref<orb::GameObject> second = hearts[1];
  touch("cor");

  // The death animation and the removal go to different cards here: the animator used is that of
  // the first hearts card found, while the card destroyed is the one she bumped.
  bump(*second);
  EXPECT_EQ(first->getComponent<orb::Animator>()->currentState().name, "Muerte")
      << "the first hearts card found plays the death";
  host.run(2.1);
  EXPECT_FALSE(second);
  EXPECT_TRUE(first);

  newSounds();
  // The single hearts item was spent on the other card, so this bump starts no removal, no sound
  // and no change in the tally.
  bump(*first);
  host.run(2.1);
  EXPECT_TRUE(first) << "one hearts card only can be destroyed";
  EXPECT_THAT(newSounds(), IsEmpty());
  EXPECT_THAT(tally(), ElementsAre(CardState::VENCIDA, CardState::INICIAL));
}

TEST_F(PlayerContactsTest, TheQueenCannotCatchHerOnceTheRabbitIsReached) {
  GameController& run = play(1);
  // The win has to come before the queen's bump, as it is the win that makes the bump harmless.
  touch("conejo");
  orb::GameObject* queen = orb::GameObject::create("Queen");
  queen->setTag("reina");
  bump(*queen);
  host.step();
  EXPECT_FALSE(contacts().muerta);
  EXPECT_FALSE(run.panelLooseQueen->activeSelf());
  EXPECT_EQ(heroineState(), "Win");
}

TEST_F(PlayerContactsTest, TheJoystickDrivesHerRunAndIdleAnimations) {
  play(1);
  host.moveJoystick(0.3f, -0.6f);
  host.step();
  EXPECT_EQ(heroineState(), "Correr");
  // The speed is the larger of the two axis sizes, max(0.3, 0.6) = 0.6; the length of the stick
  // vector would be about 0.67.
  EXPECT_NEAR(contacts().mirelAnimation->speed(), 0.6f, 1e-5);
  host.moveJoystick(0, 0);
  host.step();
  EXPECT_EQ(heroineState(), "Idle1");
}

TEST_F(PlayerContactsTest, TheBackKeyReturnsToTheTitleScreen) {
  play(1);
  host.input().queueKeyDown(orb::Key::Escape);
  host.step(2);
  EXPECT_EQ(activeScene(), "Splash");
}

}  // namespace
}  // namespace run::test
