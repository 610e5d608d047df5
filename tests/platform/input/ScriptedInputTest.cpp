/*
 * Checks that a script of key, pointer and joystick actions plays each one in the right frame. A
 * script attaches to an Input and is given moments, either frame numbers or seconds; as the host
 * steps, due actions become ordinary input. KeyFrames, a component on an object in the scene,
 * reads that input through the service and records the frames it saw, which the tests compare.
 * Frames count from 1 and last 0.02 s, so frame 5 is the one that reaches 0.1 s.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Joystick.h"
#include "platform/input/ScriptedInput.h"
#include "tests/platform/input/InputFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using At = ScriptedInput::At;

// Notes the frame numbers in which a key went down and came up.
class KeyFrames : public Behaviour {
 public:
  explicit KeyFrames(Key key) : key_(key) {}
  std::vector<std::int64_t> downs;
  std::vector<std::int64_t> ups;

 protected:
  // Both edges are checked in the same update, so a key's down and up are recorded independently
  // of each other.
  void update() override {
    const Input& input = Service<Input>::get();
    if (input.getKeyDown(key_)) {
      downs.push_back(Time::frameCount());
    }
    if (input.getKeyUp(key_)) {
      ups.push_back(Time::frameCount());
    }
  }

 private:
  Key key_;
};

class ScriptedInputTest : public InputFixture {
 protected:
  ScriptedInputTest() { frames = GameObject::create("Keys")->addComponent<KeyFrames>(Key::Space); }

  ScriptedInput script{input};
  KeyFrames* frames = nullptr;
};

// One press action takes two frames, and the script counts as finished only once the key has come
// up again.
TEST_F(ScriptedInputTest, APressAtAFrameIsDownInThatFrameAndUpInTheNext) {
  script.press(At::frame(3), Key::Space);
  host.step(6);
  EXPECT_THAT(frames->downs, ElementsAre(3));
  EXPECT_THAT(frames->ups, ElementsAre(4));
  EXPECT_TRUE(script.finished());
}

TEST_F(ScriptedInputTest, AKeyHeldBetweenTwoMomentsReadsHeldInBetween) {
  script.keyDown(At::frame(2), Key::Space).keyUp(At::time(0.1), Key::Space);
  host.step(3);
  EXPECT_TRUE(input.getKey(Key::Space));
  host.step(3);
  EXPECT_THAT(frames->downs, ElementsAre(2));
  EXPECT_THAT(frames->ups, ElementsAre(5));  // 5 x 0.02 s
}

TEST(ScriptedInputTimeTest, AMomentInTimeFallsInTheFirstFrameThatReachesIt) {
  struct Case {
    double seconds;
    std::int64_t frame;
  };
  const Case cases[] = {{0, 1}, {0.02, 1}, {0.05, 3}, {0.06, 3}, {0.061, 4}};
  for (const Case& c : cases) {
    Input input;
    TestHost host;  // each case on a clock from zero
    ScopedService<Input> installed(input);
    host.host().stages().input = [&input] { input.beginFrame(); };
    auto* keys = GameObject::create("Keys")->addComponent<KeyFrames>(Key::Return);
    ScriptedInput script(input);
    script.press(At::time(c.seconds), Key::Return);
    host.step(5);
    EXPECT_THAT(keys->downs, ElementsAre(c.frame)) << "at " << c.seconds << " s";
  }
}

// With the time scale at 0 the scaled clock stands still, yet the press still comes in frame 5.
TEST_F(ScriptedInputTest, MomentsInTimeAreWallClockTimeWhateverTheTimeScale) {
  Time::setTimeScale(0);
  script.press(At::time(0.1), Key::Space);
  host.step(6);
  EXPECT_THAT(frames->downs, ElementsAre(5));
}

// Five frames have run, so both moments have gone by. Neither action is dropped; they happen
// together in frame 6.
TEST_F(ScriptedInputTest, AMomentAlreadyPastHappensInTheNextFrame) {
  host.step(5);
  script.press(At::frame(2), Key::Space).press(At::time(0.01), Key::Return);
  host.step();
  EXPECT_THAT(frames->downs, ElementsAre(6));
  EXPECT_TRUE(input.getKeyDown(Key::Return));
}

// Finger 4 can still be found in the frame of its lift, marked as ended. The tap at frame 5
// presses in that frame and lifts in frame 6, where the pointer reads released and no longer held.
TEST_F(ScriptedInputTest, PointerActionsPlayAsFingers) {
  script.pointerDown(At::frame(1), {100, 100}, 4)
      .pointerMove(At::frame(2), {130, 100}, 4)
      .pointerUp(At::frame(3), {140, 100}, 4)
      .tap(At::frame(5), {700, 300});
  host.step(2);
  ASSERT_NE(input.findTouch(4), nullptr);
  EXPECT_EQ(input.findTouch(4)->position, (Vec2{130, 100}));
  host.step();
  EXPECT_TRUE(input.findTouch(4)->ended);
  host.step(2);
  EXPECT_TRUE(input.pointerPressed());
  EXPECT_EQ(input.pointerPosition(), (Vec2{700, 300}));
  host.step();
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_FALSE(input.pointerHeld());
}

// The tap presses in frame 3 and lifts in frame 4, and the joystick reports a tap on the lift, so
// 4 is the frame expected.
TEST_F(ScriptedInputTest, ATapOnTheJoysticksAreaIsItsTap) {
  auto* joystick = GameObject::create("Movement")->addComponent<Joystick>();
  script.tap(At::frame(3), {1500, 200});
  std::vector<std::int64_t> tapFrames;
  for (int i = 0; i < 6; ++i) {
    host.step();
    if (joystick->tapped()) {
      tapFrames.push_back(Time::frameCount());
    }
  }
  EXPECT_THAT(tapFrames, ElementsAre(4));
}

// The hold runs from frame 5 (0.1 s) to frame 10 (0.2 s). Hiding the control in frame 6 centres
// it, so the script has to set the axes again during the hold for frame 7 to read 1. At the end it
// centres the stick itself.
TEST_F(ScriptedInputTest, AJoystickHoldSetsTheAxesFromItsStartUntilItsEnd) {
  GameObject* object = GameObject::create("Movement");
  auto* joystick = object->addComponent<Joystick>();
  script.holdJoystick(At::time(0.1), At::time(0.2), {0, 2});
  host.step(4);
  EXPECT_EQ(joystick->vertical(), 0);
  host.step();
  EXPECT_EQ(joystick->vertical(), 1);  // scaled into the unit circle like any deflection
  object->setActive(false);            // hidden and shown again during the hold
  host.step();
  object->setActive(true);
  host.step();
  EXPECT_EQ(joystick->vertical(), 1);
  EXPECT_FALSE(script.finished());
  host.step(3);
  EXPECT_EQ(joystick->vertical(), 0);
  EXPECT_TRUE(script.finished());
}

// The hold names a joystick that does not exist. It must not fall back on another one, and it must
// still end, or the script would never finish.
TEST_F(ScriptedInputTest, AHoldOnAMissingJoystickDoesNothingAndEnds) {
  auto* other = GameObject::create("Other")->addComponent<Joystick>();
  script.holdJoystick(At::frame(1), At::frame(3), {1, 0}, "Camera");
  host.step(3);
  EXPECT_EQ(other->horizontal(), 0);
  EXPECT_TRUE(script.finished());
}

// The script is gone before frame 3 comes, so its pending press must go with it and leave nothing
// behind that the input would still call.
TEST_F(ScriptedInputTest, AScriptLeavesTheInputWhenItIsDestroyed) {
  {
    ScriptedInput shortLived(input);
    shortLived.press(At::frame(3), Key::Space);
  }
  host.step(4);
  EXPECT_THAT(frames->downs, IsEmpty());
}

}  // namespace
}  // namespace orb::test
