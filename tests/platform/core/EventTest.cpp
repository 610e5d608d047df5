/*
 * Checks how an event calls its subscribed handlers: their order, removal, changes made during a
 * raise, exceptions and destroyed owners. Listeners write to one shared journal, each with its own
 * label, so one comparison shows who ran, in what order and with which amount. A subscription
 * pairs an object with one of its methods, and raise passes the sender and the payload to each
 * handler that is still due.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;

struct Reward {
  int amount = 0;
};

// Keeps a reference to the journal, which must therefore outlive the listener.
class Listener : public Behaviour {
 public:
  Listener(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  void onReward(Object* sender, const Reward& r) {
    journal_.push_back(label_ + ":" + std::to_string(r.amount) +
                       (sender == nullptr ? "" : "+sender"));
  }
  void onRewardOther(Object*, const Reward&) { journal_.push_back(label_ + ":other"); }
  void throws(Object*, const Reward&) { throw std::runtime_error("handler broke"); }

  // Unsubscribes itself and subscribes a newcomer while the event is being raised.
  Event<Reward>* event = nullptr;
  // Like event, this must be set before meddle runs.
  Listener* newcomer = nullptr;
  void meddle(Object*, const Reward&) {
    journal_.push_back(label_ + ":meddle");
    event->unsubscribe(this, &Listener::meddle);
    event->subscribe(newcomer, &Listener::onReward);
  }

 private:
  std::vector<std::string>& journal_;
  std::string label_;
};

class EventTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the host, whose shutdown still writes to it
  TestHost host;
  // The name given here is the one that appears in the log when a handler throws.
  Event<Reward> event{"DarRecompensa"};
  Listener* a = GameObject::create("A")->addComponent<Listener>(journal, "a");
  Listener* b = GameObject::create("B")->addComponent<Listener>(journal, "b");
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderWithTheSender) {
  event.subscribe(b, &Listener::onReward);
  event.subscribe(a, &Listener::onReward);
  event.raise(a, Reward{3});
  EXPECT_THAT(journal, ElementsAre("b:3+sender", "a:3+sender"));
}

TEST_F(EventTest, UnsubscribeRemovesOnlyThatObjectAndMethodPair) {
  event.subscribe(a, &Listener::onReward);
  event.subscribe(a, &Listener::onRewardOther);
  event.subscribe(b, &Listener::onReward);
  // Object and method must both match: a's other handler and b's handler for the same method stay.
  event.unsubscribe(a, &Listener::onReward);
  event.raise(nullptr, Reward{1});
  EXPECT_THAT(journal, ElementsAre("a:other", "b:1"));
  EXPECT_EQ(event.size(), 2u);
}

TEST_F(EventTest, ChangesDuringARaiseApplyToLaterRaises) {
  a->event = &event;
  a->newcomer = b;
  event.subscribe(a, &Listener::meddle);
  event.raise(nullptr, Reward{1});
  // The newcomer was subscribed during this raise, yet b has written nothing: the raise works on
  // the handlers it began with.
  EXPECT_THAT(journal, ElementsAre("a:meddle"));
  event.raise(nullptr, Reward{2});
  // Now both changes show: a has left and b receives the second reward.
  EXPECT_THAT(journal, ElementsAre("a:meddle", "b:2"));
}

TEST_F(EventTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
  event.subscribe(a, &Listener::throws);
  event.subscribe(b, &Listener::onReward);
  event.raise(nullptr, Reward{5});
  EXPECT_THAT(journal, ElementsAre("b:5"));
  // Handler a runs first and throws, so b:5 in the journal proves the exception did not leave
  // raise or end its loop.
  EXPECT_TRUE(Log::contains("Exception in a handler of DarRecompensa: handler broke"));
}

TEST_F(EventTest, HandlersOfDestroyedObjectsAreSkipped) {
  event.subscribe(a, &Listener::onReward);
  event.subscribe(b, &Listener::onReward);
  destroy(&a->gameObject());
  // Destruction waits for the end of the frame, so a full frame must pass before a counts as gone.
  host.step();
  event.raise(nullptr, Reward{4});
  EXPECT_THAT(journal, ElementsAre("b:4"));
  // The subscription of the destroyed object no longer counts, although nobody unsubscribed it.
  EXPECT_EQ(event.size(), 1u);
}

}  // namespace
}  // namespace orb::test
