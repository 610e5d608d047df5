// The clock stresses a countdown's last seconds: card red and a swell on every second lost,
// never counting up or earlier in a countdown.
#include <gtest/gtest.h>

#include "game/CountdownStress.h"
#include "game/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/PrefsFixture.h"

namespace {

// The resting colours differ from each other and from the warning red, so the tests can tell
// whether text and dial each get their own colour back.
constexpr orb::Color kInk{0.2f, 0.14f, 0.09f, 1};
constexpr orb::Color kLeaf{0.42f, 0.66f, 0.38f, 1};

// swellAt() takes the seconds left and returns a scale. Within the last seconds it depends on how
// far the current second has run; before them it is exactly 1.
TEST(CountdownStressSwellTest, SwellsJustAfterEachLastSecondIsLostAndSettlesBeforeTheNext) {
  EXPECT_FLOAT_EQ(CountdownStress::swellAt(30.5f), 1) << "long before the end";
  EXPECT_FLOAT_EQ(CountdownStress::swellAt(CountdownStress::kLastSeconds + 0.5f), 1);
  for (const float second : {9.0f, 5.0f, 1.0f, 0.0f}) {
    SCOPED_TRACE(second);
    // For second 9, 9.98 s left is just after the 10 was lost and gives the peak, while 9.02 s
    // left is just before the 9 goes and is nearly back to 1.
    const float justLost = CountdownStress::swellAt(second + 0.98f);
    const float midway = CountdownStress::swellAt(second + 0.5f);
    const float settled = CountdownStress::swellAt(second + 0.02f);
    EXPECT_GT(justLost, 1 + CountdownStress::kSwell * 0.9f);
    EXPECT_LE(justLost, 1 + CountdownStress::kSwell);
    EXPECT_GT(justLost, midway);
    EXPECT_GT(midway, settled);
    EXPECT_NEAR(settled, 1, 0.01f);
  }
}

class CountdownStressTest : public PrefsFixture {
 protected:
  CountdownStressTest() {
    orb::GameObject* clock = orb::GameObject::create("Clock");
    text = orb::GameObject::create("TimeText", orb::Activation::Active, &clock->transform())
               ->addComponent<orb::Text>();
    // The colours are set before the timer starts, so that they are the ones it has to restore
    // later.
    text->setColor(kInk);
    dial = clock->addComponent<orb::Image>();
    dial->setColor(kLeaf);
    timer = clock->addComponent<Timer>();
    timer->timeText = text;
    timer->dial = dial;
  }

  float textScale() const { return text->transform().localScale().x; }

  orb::Text* text = nullptr;
  orb::Image* dial = nullptr;
  Timer* timer = nullptr;
};

TEST_F(CountdownStressTest, TheLastSecondsOfACountdownTurnRedAndPulseAndACountUpDoesNot) {
  timer->StartTimerWithTimeAndMode(12, true);
  host.run(1.5);  // 10.5 s left
  EXPECT_EQ(text->color(), kInk);
  EXPECT_EQ(dial->color(), kLeaf);
  EXPECT_FLOAT_EQ(textScale(), 1);

  // 10.5 less 0.54 leaves 9.96 s, just inside the last ten; another 0.9 leaves 9.06 s, near the
  // end of the same second.
  host.run(0.54);  // just under 10 s left: a second just went
  EXPECT_EQ(text->color(), CountdownStress::kCardRed);
  EXPECT_EQ(dial->color(), CountdownStress::kCardRed);
  EXPECT_GT(textScale(), 1.15f);
  EXPECT_FLOAT_EQ(text->transform().localScale().y, textScale());
  host.run(0.9);  // just over 9 s left: settled
  EXPECT_LT(textScale(), 1.02f);

  timer->StopTimer();
  // Five seconds would lie within the warning range if the clock ignored its direction. The single
  // step that follows must also undo the red and the swell left by the countdown.
  timer->timeCount = 5;
  timer->StartTimerWithTimeAndMode(0, false);
  host.step();
  EXPECT_EQ(text->color(), kInk) << "counting up, 5 s elapsed is no warning";
  EXPECT_EQ(dial->color(), kLeaf);
  EXPECT_FLOAT_EQ(textScale(), 1);
}

}  // namespace
