/*
 * Checks how scenes are registered, looked up and loaded. A scene is a name, a path and a builder
 * function, and a load request is only noted until the end of the frame. Then the old scene's
 * objects go, the builder creates the new ones, and sceneLoaded is raised. Recorders and
 * SceneJournal write to the same journal, so hooks and the loaded event can be compared in one
 * sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;

class SceneJournal : public Behaviour {
 public:
  explicit SceneJournal(std::vector<std::string>& journal) : journal_(journal) {}
  void loaded(Object* /*sender*/, const SceneLoaded& e) {
    journal_.push_back("loaded " + e.scene.name);
  }

 protected:
  // Subscribes as soon as the component is added to an active object, so it must be added before
  // the load it should report.
  void awake() override {
    SceneManager::current().sceneLoaded.subscribe(this, &SceneJournal::loaded);
  }

 private:
  std::vector<std::string>& journal_;
};

class SceneTest : public ::testing::Test {
 protected:
  // Registration order sets the build index: Intro gets 0 and Splash 1. The builders run at load
  // time, not here.
  void SetUp() override {
    host.scenes().registerScene("Intro", "Assets/Escenas/Intro", [this] {
      GameObject::create("IntroThing")->addComponent<Recorder>(journal, "intro");
    });
    host.scenes().registerScene("Splash", "Assets/Escenas/Splash", [this] {
      GameObject::create("SplashThing")->addComponent<Recorder>(journal, "splash");
    });
  }
  std::vector<std::string> journal;  // outlives the host, whose shutdown still writes to it
  TestHost host;
};

TEST_F(SceneTest, ScenesAreFoundByNameByPathAndByBuildIndex) {
  EXPECT_EQ(host.scenes().sceneByName("Assets/Escenas/Splash")->name, "Splash");
  EXPECT_EQ(host.scenes().sceneByName("Splash")->buildIndex, 1);
  EXPECT_FALSE(host.scenes().sceneByName("Nowhere"));
  // An unknown name or an index out of range is refused with false, so a caller can tell that no
  // load will follow.
  EXPECT_FALSE(host.scenes().loadScene("Nowhere"));
  EXPECT_TRUE(Log::contains("no scene named 'Nowhere'"));
  EXPECT_FALSE(host.scenes().loadScene(7));
  EXPECT_TRUE(host.scenes().loadScene(0));
}

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameThenLoadedFiresThenStartNextFrame) {
  GameObject* watcher = GameObject::create("Watcher");
  watcher->addComponent<SceneJournal>(journal);
  // Without this the load would destroy the watcher, and its handler would be gone before the
  // event is raised.
  dontDestroyOnLoad(watcher);
  host.scenes().loadScene("Assets/Escenas/Intro");
  EXPECT_EQ(GameObject::find("IntroThing"), nullptr);
  host.step();
  EXPECT_EQ(host.scenes().activeScene().name, "Intro");
  // The builder's objects wake before the event is raised, so a handler can already find them.
  EXPECT_THAT(journal, ElementsAre("intro.awake", "intro.onEnable", "loaded Intro"));
  journal.clear();
  host.step();
  EXPECT_THAT(journal, ElementsAre("intro.start", "intro.update", "intro.lateUpdate"));
}

TEST_F(SceneTest, LoadingDestroysSceneObjectsButKeepsSurvivorsAndTheirChildren) {
  host.loadScene("Intro");
  GameObject* keeper = GameObject::create("Keeper");
  GameObject* child = GameObject::create("KeeperChild", Activation::Active, &keeper->transform());
  // Marking the child has to protect Keeper too, since destroying a parent destroys its children.
  dontDestroyOnLoad(child);  // marks the root
  Ref<GameObject> introThing(GameObject::find("IntroThing"));
  host.loadScene("Splash");
  EXPECT_FALSE(introThing);
  EXPECT_FALSE(Log::contains("Exception"));
  EXPECT_EQ(GameObject::find("Keeper"), keeper);
  EXPECT_EQ(GameObject::find("KeeperChild"), child);
  EXPECT_NE(GameObject::find("SplashThing"), nullptr);
  EXPECT_THAT(journal, ::testing::Contains("intro.onDestroy"));
}

TEST_F(SceneTest, TheLastRequestOfAFrameWins) {
  host.scenes().loadScene("Intro");
  host.scenes().loadScene("Splash");
  host.step();
  // A later request replaces the earlier one, so Intro's builder never runs and its object never
  // exists.
  EXPECT_EQ(host.scenes().activeScene().name, "Splash");
  EXPECT_EQ(GameObject::find("IntroThing"), nullptr);
}

TEST_F(SceneTest, ASceneThatThrowsWhileBuildingIsLoggedAndStillBecomesActive) {
  host.scenes().registerScene("Broken", "Assets/Escenas/Broken",
                              [] { throw std::runtime_error("missing asset"); });
  host.loadScene("Broken");
  // The scene counts as active even though its builder failed, and the failure shows only in the
  // log.
  EXPECT_EQ(host.scenes().activeScene().name, "Broken");
  EXPECT_TRUE(Log::contains("building scene 'Broken': missing asset"));
}

}  // namespace
}  // namespace orb::test
