/*
 * Pins down when the host calls the hooks of a behaviour and in what order, from creation to
 * destruction. Recorder components write each hook to a journal, and the tests compare it exactly,
 * so an extra, missing or misplaced call fails. Creation and activation act at once, start waits
 * for the first frame in which the behaviour is enabled, and destruction waits for the end of a
 * frame. Later tests cover references to destroyed objects, exceptions thrown by hooks, and lookup
 * by name, tag and hierarchy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/core/Recorder.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the host, whose shutdown still writes to it
  TestHost host;
};

TEST_F(LifecycleTest, ActiveObjectRunsAwakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
  GameObject* go = GameObject::create("A");
  go->addComponent<Recorder>(journal, "a");
  EXPECT_THAT(journal, ElementsAre("a.awake", "a.onEnable"));
  // Clearing splits what creation did from what the frame does, so the next comparison covers the
  // frame alone.
  journal.clear();
  host.step();
  EXPECT_THAT(journal, ElementsAre("a.start", "a.update", "a.lateUpdate"));
}

TEST_F(LifecycleTest, FrameRunsPhysicsStepsBeforeUpdatesAtAFixedStep) {
  GameObject::create("A")->addComponent<Recorder>(journal, "a");
  // This frame's 0.02 s must not be carried over: with it the next frame would hold 0.07 s and run
  // three physics steps instead of two.
  host.step(1, 0.02);  // start due: no physics hook before start
  journal.clear();
  host.step(1, 0.05);  // 0.05 s holds two whole 0.02 s steps
  EXPECT_THAT(journal, ElementsAre("a.fixedUpdate", "a.fixedUpdate", "a.update", "a.lateUpdate"));
  journal.clear();
  host.step(1, 0.01);  // 0.01 carried + 0.01 = one step
  EXPECT_THAT(journal, ElementsAre("a.fixedUpdate", "a.update", "a.lateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectGetsAwakeOnlyWhenFirstActivated) {
  GameObject* go = GameObject::create("A", Activation::Inactive);
  go->addComponent<Recorder>(journal, "a");
  host.step(3);
  EXPECT_THAT(journal, IsEmpty());
  go->setActive(true);
  EXPECT_THAT(journal, ElementsAre("a.awake", "a.onEnable"));
  go->setActive(false);
  go->setActive(true);
  // The second activation brings onEnable but no second awake: awake runs once in a behaviour's
  // life.
  EXPECT_THAT(journal, ElementsAre("a.awake", "a.onEnable", "a.onDisable", "a.onEnable"));
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWithTheParent) {
  GameObject* parent = GameObject::create("P", Activation::Inactive);
  GameObject* child = GameObject::create("C", Activation::Active, &parent->transform());
  child->addComponent<Recorder>(journal, "c");
  // The child is active itself, but an inactive ancestor is enough to hold back its awake.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_THAT(journal, IsEmpty());
  parent->setActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_THAT(journal, ElementsAre("c.awake", "c.onEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartsWhenEnabled) {
  GameObject* go = GameObject::create("A");
  auto* r = go->addComponent<Recorder>(journal, "a");
  r->setEnabled(false);
  host.step(2);
  // Adding the component enables it at once, so onEnable is recorded before the test disables it.
  // Two frames then pass without start, which stays due until the behaviour is enabled.
  EXPECT_THAT(journal, ElementsAre("a.awake", "a.onEnable", "a.onDisable"));
  journal.clear();
  r->setEnabled(true);
  host.step();
  EXPECT_THAT(journal, ElementsAre("a.onEnable", "a.start", "a.update", "a.lateUpdate"));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameWithDisableThenDestroy) {
  GameObject* go = GameObject::create("A");
  go->addComponent<Recorder>(journal, "a");
  host.step();
  // A Ref turns empty when its target is destroyed, which a raw pointer can't show.
  Ref<GameObject> ref(go);
  journal.clear();
  destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  host.step();
  // The request came between frames, so the object still lives through one whole frame, physics
  // step included, and is disabled and destroyed after lateUpdate.
  EXPECT_THAT(journal, ElementsAre("a.fixedUpdate", "a.update", "a.lateUpdate", "a.onDisable",
                                   "a.onDestroy"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::find("A"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
  GameObject* go = GameObject::create("A");
  Ref<GameObject> ref(go);
  destroy(go, 1.0);
  // 49 frames of 0.02 s make 0.98 s, just short of the delay.
  host.step(49, 0.02);
  EXPECT_TRUE(ref);
  // Frame 50 lands on 1.0 s, where rounding could fall either way; frame 51, at 1.02 s, is clearly
  // past it.
  host.step(2, 0.02);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndTheirComponents) {
  GameObject* parent = GameObject::create("P");
  GameObject* child = GameObject::create("C", Activation::Active, &parent->transform());
  Ref<Recorder> childRecorder(child->addComponent<Recorder>(journal, "c"));
  destroy(parent);
  host.step();
  EXPECT_FALSE(childRecorder);
  EXPECT_THAT(journal, ::testing::Contains("c.onDestroy"));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  GameObject* go = GameObject::create("A");
  Ref<Recorder> r(go->addComponent<Recorder>(journal, "a"));
  // Destroying the component, not its object, must leave the object findable with only that
  // component gone.
  destroy(r.get());
  host.step();
  EXPECT_FALSE(r);
  EXPECT_EQ(GameObject::find("A"), go);
  EXPECT_EQ(go->getComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, NeverAwakenedBehaviourGetsNoDestroyHook) {
  GameObject* go = GameObject::create("A", Activation::Inactive);
  go->addComponent<Recorder>(journal, "a");
  destroy(go);
  host.step();
  // onDestroy is the counterpart of awake: an object destroyed before it was ever active gets
  // neither.
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LifecycleTest, EmptyReferenceThrowsMissingReferenceError) {
  Ref<GameObject> ref(GameObject::create("A"));
  destroy(ref.get());
  host.step();
  // A reference whose target was destroyed and one that was never set fail alike, with an
  // exception rather than a null dereference.
  EXPECT_THROW(ref->name(), MissingReferenceError);
  Ref<GameObject> unset;
  EXPECT_THROW(*unset, MissingReferenceError);
}

// Throws from both start and update, and counts each update before throwing so that the count
// shows the calls were made.
class Throwing : public Behaviour {
 public:
  int updates = 0;

 protected:
  void start() override { throw std::runtime_error("start broke"); }
  void update() override {
    ++updates;
    throw MissingReferenceError("used an empty reference");
  }
};

TEST_F(LifecycleTest, ExceptionsFromHooksAreLoggedAndTheFrameGoesOn) {
  auto* bad = GameObject::create("Bad")->addComponent<Throwing>();
  GameObject::create("Good")->addComponent<Recorder>(journal, "good");
  host.step(2);
  // Two updates in two frames: neither the failed start nor the failed first update takes the
  // behaviour out of the loop.
  EXPECT_EQ(bad->updates, 2);
  // The good object gets both its updates, although the bad one, created before it, throws in each
  // frame.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.update"), 2);
  EXPECT_TRUE(Log::contains("Throwing.start on 'Bad': start broke"));
  EXPECT_EQ(Log::count("Throwing.update on 'Bad': used an empty reference"), 2u);
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyByNameAndTag) {
  GameObject* a = GameObject::create("Coin");
  a->setTag("moneda");
  GameObject* b = GameObject::create("Coin2");
  b->setTag("moneda");
  GameObject* hidden = GameObject::create("Hidden", Activation::Inactive);
  hidden->setTag("moneda");
  EXPECT_EQ(GameObject::find("Coin"), a);
  EXPECT_EQ(GameObject::find("Hidden"), nullptr);
  // Two active objects carry the tag; the one created first is returned.
  EXPECT_EQ(GameObject::findWithTag("moneda"), a);
  EXPECT_THAT(GameObject::findGameObjectsWithTag("moneda"), ElementsAre(a, b));
  a->setActive(false);
  EXPECT_THAT(GameObject::findGameObjectsWithTag("moneda"), ElementsAre(b));
}

TEST_F(LifecycleTest, ComponentsAreFoundOnTheObjectItsChildrenAndParents) {
  GameObject* root = GameObject::create("Root");
  GameObject* child = GameObject::create("Child", Activation::Active, &root->transform());
  auto* r = child->addComponent<Recorder>(journal, "c");
  EXPECT_EQ(root->getComponent<Recorder>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Recorder>(), r);
  // The search upwards begins with the object itself, which is where the recorder sits.
  EXPECT_EQ(child->getComponentInParent<Recorder>(), r);
  child->setActive(false);
  EXPECT_EQ(root->getComponentInChildren<Recorder>(), nullptr);
  // Passing true includes inactive objects, so the recorder is found again on the deactivated
  // child.
  EXPECT_EQ(root->getComponentInChildren<Recorder>(true), r);
}

}  // namespace
}  // namespace orb::test
