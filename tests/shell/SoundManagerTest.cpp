/*
 * Checks which music plays in which scene, how the stored sound switch mutes it, and when effects
 * pause it. launch loads the title scene, whose builder creates a manager that becomes
 * SoundManager::Instance and survives later loads. The tests then change scenes, preferences or
 * time and read the history and state of the manager's two audio sources. The accessors go through
 * Instance, so they may only be used after launch.
 */
#include "shell/SoundManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "tests/shell/ShellFixture.h"

namespace shell::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// "Splash" holds a sound manager, as the shipped title scene does; "Menu" and "Game" hold none.
class SoundManagerTest : public ShellFixture {
 protected:
  SoundManagerTest() {
    // The builder runs at every load of the title scene, so each load adds another manager to
    // `built`. The first entry is the one made by launch.
    host.scenes().registerScene("Splash", "Assets/Escenas/Splash",
                                [this] { built.emplace_back(makeManager()); });
    host.scenes().registerScene("Menu", "Assets/Escenas/Menu", [] {});
    host.scenes().registerScene("Game", "Assets/Escenas/Game", [] {});
  }

  SoundManager* makeManager() {
    // Kept inactive until the clips and both sources are set, so that the manager does not come
    // alive with empty fields.
    orb::GameObject* object = orb::GameObject::create("SoundManager", orb::Activation::Inactive);
    auto* effects = object->addComponent<orb::AudioSource>();
    auto* music = object->addComponent<orb::AudioSource>();
    music->setLoop(true);
    auto* manager = object->addComponent<SoundManager>();
    manager->acMainMenuMusic = menuMusic;
    manager->acGamePlayMusic = gameMusic;
    manager->acClick = click;
    manager->acPopup = popup;
    manager->acWin = win;
    manager->acLoose = loose;  // acMoneda and the other effects are left empty
    manager->acJingle = introJingle;
    manager->acTick = tick;
    manager->audioSource = effects;
    manager->audioSouceBG = music;
    object->setActive(true);
    return manager;
  }

  // Starts the game on the title scene and lets its first frame run.
  void launch() {
    host.loadScene("Splash");
    host.step();
  }

  static SoundManager& manager() { return *SoundManager::Instance; }
  static orb::AudioSource& music() { return *manager().audioSouceBG; }
  static orb::AudioSource& effects() { return *manager().audioSource; }

  const SoundManager::Clip menuMusic = clip("menu-music", 30);
  const SoundManager::Clip gameMusic = clip("game-music", 40);
  // The lengths matter to the jingle tests: the pause times checked there follow from 0.3 s for a
  // click and 1 s for a jingle.
  const SoundManager::Clip click = clip("click", 0.3);
  const SoundManager::Clip popup = clip("popup", 0.5);
  const SoundManager::Clip win = clip("win", 1.0);
  const SoundManager::Clip loose = clip("loose", 1.0);
  const SoundManager::Clip introJingle = clip("jingle", 1.0);
  const SoundManager::Clip tick = clip("tick", 0.07);
  // These references turn false once their manager is destroyed, which lets a test see which
  // managers outlived a scene load.
  std::vector<orb::Ref<SoundManager>> built;
};

TEST_F(SoundManagerTest, MenuMusicPlaysOnInAllNonGameScenesWithoutARestart) {
  launch();
  ASSERT_EQ(SoundManager::Instance, built.at(0));
  EXPECT_TRUE(manager().gameObject().survivesSceneLoads());
  // Loading "Splash" again builds another manager in the middle of the loop. The single history
  // entry shows that the first one's music was neither restarted nor replaced.
  for (const char* scene : {"Menu", "Splash", "Menu"}) {
    host.loadScene(scene);
    host.step();
  }
  EXPECT_EQ(SoundManager::Instance, built.at(0));
  EXPECT_THAT(music().history(), ElementsAre("menu-music"));
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchesOnTheFirstFrameOfTheGameSceneAndBackOutsideIt) {
  launch();
  host.loadScene("Menu");
  host.loadScene("Game");
  // Two loads have happened without a frame, so the music is still the old one. The scene is
  // looked at in the next frame, and passing through "Menu" leaves no trace.
  EXPECT_THAT(music().history(), ElementsAre("menu-music"));
  host.step();
  EXPECT_THAT(music().history(), ElementsAre("menu-music", "game-music"));
  EXPECT_TRUE(manager().isGame);
  host.loadScene("Menu");
  host.step();
  host.loadScene("Game");
  host.step();
  host.loadScene("Splash");
  host.step();
  EXPECT_THAT(music().history(),
              ElementsAre("menu-music", "game-music", "menu-music", "game-music", "menu-music"));
  EXPECT_EQ(music().clip(), menuMusic);
  EXPECT_FALSE(manager().isGame);
}

TEST_F(SoundManagerTest, SwitchOffMutesBothSourcesOnTheNextFrameAndSilencesEffects) {
  launch();
  prefs.setInt("sonido", 0);
  // Writing the preference does nothing by itself. The manager picks the new value up in its next
  // frame.
  EXPECT_FALSE(music().mute());
  host.step();
  EXPECT_TRUE(music().mute());
  EXPECT_TRUE(effects().mute());

  manager().PlaySound(click);
  manager().PlaySound(win);
  EXPECT_THAT(effects().history(), IsEmpty());
  EXPECT_FALSE(effects().isPlaying());
  // Muting is not pausing: the music keeps running unheard, so it can go on without a second start
  // when the switch returns.
  EXPECT_FALSE(music().isPaused());
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundManagerTest, SwitchBackOnUnmutesBothSourcesAndLetsTheMusicGoOn) {
  launch();
  prefs.setInt("sonido", 0);
  host.step();
  prefs.setInt("sonido", 1);
  host.step();
  EXPECT_FALSE(music().mute());
  EXPECT_FALSE(effects().mute());
  // Still one entry, so unmuting let the running music continue instead of starting it again.
  EXPECT_THAT(music().history(), ElementsAre("menu-music"));
  EXPECT_TRUE(music().isPlaying());
  manager().PlaySound(click);
  EXPECT_THAT(effects().history(), ElementsAre("click"));
}

TEST_F(SoundManagerTest, MusicNeverStartedBeginsOnlyAtTheNextMoveIntoOrOutOfTheGame) {
  prefs.setInt("sonido", 0);
  launch();
  EXPECT_TRUE(music().mute());
  // With the switch off from the start, no music clip was even set. That differs from music that
  // was started and muted later.
  EXPECT_EQ(music().clip(), nullptr);

  prefs.setInt("sonido", 1);
  host.step(5);
  EXPECT_FALSE(music().mute());
  EXPECT_FALSE(music().isPlaying());
  // Going from the title scene to "Menu" stays outside the game, so it does not count as a move
  // and starts nothing.
  host.loadScene("Menu");
  host.step();
  EXPECT_THAT(music().history(), IsEmpty());

  host.loadScene("Game");
  host.step();
  EXPECT_THAT(music().history(), ElementsAre("game-music"));
  EXPECT_TRUE(music().isPlaying());
}

struct JingleCase {
  const char* name;
  // A pointer to the member and not a clip, because the parameters are created before any manager
  // exists. jingle() looks the clip up once launch has run.
  SoundManager::Clip SoundManager::*clip;
};

// Every jingle lasts 1 s here.
class JingleTest : public SoundManagerTest, public ::testing::WithParamInterface<JingleCase> {
 protected:
  const SoundManager::Clip& jingle() const { return manager().*GetParam().clip; }
};

TEST_P(JingleTest, MusicPausesUntilTheEffectsSourceFallsSilentThenContinues) {
  launch();
  manager().PlaySound(jingle());
  EXPECT_TRUE(music().isPaused());
  host.run(0.9);
  EXPECT_TRUE(music().isPaused());
  // Now 1.1 s have passed and the 1 s jingle is over. The music continues from its pause, as its
  // history gains no entry.
  host.run(0.2);
  EXPECT_FALSE(music().isPaused());
  EXPECT_TRUE(music().isPlaying());
  EXPECT_THAT(music().history(), ElementsAre("menu-music"));
  EXPECT_THAT(effects().history(), ElementsAre(jingle()->name));
}

TEST_P(JingleTest, ClickDuringTheJingleProlongsThePauseUntilItEndsToo) {
  launch();
  manager().PlaySound(jingle());
  host.run(0.8);
  manager().PlaySound(click);  // sounds until 1.1 s after the jingle began
  // At 1.05 s the jingle has ended but the click has not, so the music must still wait. After the
  // next 0.1 s, at 1.15 s, both are silent.
  host.run(0.25);
  EXPECT_TRUE(music().isPaused());
  host.run(0.1);
  EXPECT_FALSE(music().isPaused());
  EXPECT_THAT(effects().history(), ElementsAre(jingle()->name, "click"));
}

INSTANTIATE_TEST_SUITE_P(WinLossAndIntro, JingleTest,
                         ::testing::Values(JingleCase{"Win", &SoundManager::acWin},
                                           JingleCase{"Loss", &SoundManager::acLoose},
                                           JingleCase{"Intro", &SoundManager::acJingle}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TickCase {
  float before;  // seconds left before the step
  float after;   // and after it
  bool ticks;
};

class CountdownTickTest : public SoundManagerTest,
                          public ::testing::WithParamInterface<TickCase> {};

// The cases fit this rule: a tick sounds if some whole number n from 1 to 10 satisfies after <= n
// < before. From 10.5 to 10.0 that holds for n = 10, but from 10.0 to 9.98 it holds for none. From
// 3.5 to 0.5 it holds for 3, 2 and 1, and there is still one tick.
TEST_P(CountdownTickTest, TicksOnlyForTheWholeSecondsOfTheLastTen) {
  launch();
  SoundManager::PlayCountdownTick(GetParam().before, GetParam().after);
  if (GetParam().ticks) {
    EXPECT_THAT(effects().history(), ElementsAre("tick"));
  } else {
    EXPECT_THAT(effects().history(), IsEmpty());
  }
  EXPECT_FALSE(music().isPaused());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CountdownTickTest,
    ::testing::Values(TickCase{10.02f, 9.99f, true},    // passes 10
                      TickCase{10.5f, 10.0f, true},     // lands on 10
                      TickCase{10.0f, 9.98f, false},    // 10 was already reached
                      TickCase{11.02f, 10.99f, false},  // 11 is before the last ten
                      TickCase{5.2f, 5.1f, false},      // inside one second
                      TickCase{1.01f, 0.99f, true},     // passes 1
                      TickCase{0.5f, -0.01f, false},    // 0 is the end of the level
                      TickCase{3.5f, 0.5f, true},       // a long step ticks once
                      TickCase{25.0f, 9.0f, true}));    // a step into the last ten

TEST_F(SoundManagerTest, NoCountdownTickWhileTheSwitchIsOff) {
  prefs.setInt("sonido", 0);
  launch();
  // This step passes 2 and would tick with the switch on, so the silence is due to the switch
  // alone.
  SoundManager::PlayCountdownTick(2.01f, 1.99f);
  EXPECT_THAT(effects().history(), IsEmpty());
}

TEST_F(SoundManagerTest, OtherEffectsOverlapWithoutPausingTheMusic) {
  launch();
  manager().PlaySound(click);
  manager().PlaySound(popup);
  EXPECT_THAT(effects().history(), ElementsAre("click", "popup"));
  EXPECT_FALSE(music().isPaused());
}

TEST_F(SoundManagerTest, EmptyClipPlaysNothingAndDoesNotHoldTheMusic) {
  launch();
  manager().PlaySound(manager().acMoneda);
  // A win normally pauses the music until the effects source falls silent. Without a clip nothing
  // sounds, so the pause must not begin.
  manager().acWin = nullptr;
  manager().PlaySound(manager().acWin);
  EXPECT_THAT(effects().history(), IsEmpty());
  EXPECT_FALSE(effects().isPlaying());
  EXPECT_FALSE(music().isPaused());
}

TEST_F(SoundManagerTest, SecondManagerLeavesTheInstanceAloneAndIsNotKeptAcrossLoads) {
  launch();
  // The first manager survived this load, so two exist now. The new one has already started the
  // menu music on its own source, but it does not take over Instance.
  host.loadScene("Splash");
  ASSERT_EQ(built.size(), 2U);
  SoundManager& second = *built[1];
  EXPECT_EQ(SoundManager::Instance, built[0]);
  EXPECT_FALSE(second.gameObject().survivesSceneLoads());
  EXPECT_THAT(second.audioSouceBG->history(), ElementsAre("menu-music"));

  host.loadScene("Menu");
  // The second manager goes away with its scene, while the first keeps both its place and its
  // uninterrupted music.
  EXPECT_FALSE(built[1]);
  EXPECT_TRUE(built[0]);
  EXPECT_EQ(SoundManager::Instance, built[0]);
  EXPECT_THAT(music().history(), ElementsAre("menu-music"));
}

}  // namespace
}  // namespace shell::test
