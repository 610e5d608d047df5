/*
 * Checks how an on-screen stick turns touches, held keys, a gamepad stick and direct setAxes calls
 * into axes inside the unit circle. The tests queue events on the fixture's input, and host.step()
 * then runs a frame in which the control takes them in, so a queued event shows after a step while
 * setAxes and release show at once. The touch tests rest on a drag radius of 120 units, so a 60
 * unit drag reads 0.5. The tests share one joystick on an object named Movement, except the order
 * test at the end, which builds its own input and host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "tests/platform/input/InputFixture.h"

namespace orb::test {
namespace {

// A point well inside the default (lower right) touch area.
constexpr Vec2 kPress{1500, 200};

class JoystickTest : public InputFixture {
 protected:
  JoystickTest() {
    object = GameObject::create("Movement");
    joystick = object->addComponent<Joystick>();
    host.step();
  }

  // A finger goes down at `at`, moves by `offset` in the next frame and stays there.
  void drag(Vec2 at, Vec2 offset, int finger = 0) {
    // Press and move get a frame each, so the control has the press point to measure from before
    // the finger leaves it.
    input.queuePointerDown(finger, at);
    host.step();
    input.queuePointerMove(finger, at + offset);
    host.step();
  }

  // Runs exactly one frame, so a caller can read tapped() straight afterwards; a further step
  // would clear it.
  void lift(Vec2 at, int finger = 0) {
    input.queuePointerUp(finger, at);
    host.step();
  }

  GameObject* object = nullptr;
  Joystick* joystick = nullptr;
};

// Reads the axes both one by one and through direction(), since the two must agree whichever
// source set them.
void expectAxes(Joystick& joystick, float x, float y) {
  EXPECT_NEAR(joystick.horizontal(), x, 1e-5);
  EXPECT_NEAR(joystick.vertical(), y, 1e-5);
  EXPECT_NEAR(joystick.direction().x, x, 1e-5);
  EXPECT_NEAR(joystick.direction().y, y, 1e-5);
}

TEST_F(JoystickTest, SetAxesKeepsTheDeflectionInsideTheUnitCircle) {
  struct Case {
    Vec2 given;
    Vec2 expected;
  };
  const Case cases[] = {
      {{0.5f, -0.5f}, {0.5f, -0.5f}},       {{2, 0}, {1, 0}},         {{0, -1}, {0, -1}},
      {{1, 1}, {0.70710677f, 0.70710677f}}, {{-3, 4}, {-0.6f, 0.8f}}, {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    joystick->setAxes(c.given.x, c.given.y);
    SCOPED_TRACE(::testing::Message() << "given " << c.given.x << ", " << c.given.y);
    expectAxes(*joystick, c.expected.x, c.expected.y);
  }
}

// Frames without any input must not centre axes that came from setAxes. No step follows release(),
// so its effect has to be immediate.
TEST_F(JoystickTest, AxesHoldUntilChangedAndReleaseCentresThem) {
  joystick->setAxes(0.3f, -0.4f);
  host.step(20);
  expectAxes(*joystick, 0.3f, -0.4f);
  joystick->release();
  expectAxes(*joystick, 0, 0);
}

// The deflection is the offset from the press point divided by 120 and cut to length 1. (60, 0)
// gives 0.5, and (120, 120) gives (1, 1), which is scaled to 0.7071 on each axis. Each move is
// measured from the press point, not from the previous position.
TEST_F(JoystickTest, DraggingDeflectsTheAxesFromThePressPointOverTheDragRadius) {
  drag(kPress, {60, 0});
  expectAxes(*joystick, 0.5f, 0);
  input.queuePointerMove(0, kPress + Vec2{0, -240});
  host.step();
  expectAxes(*joystick, 0, -1);  // twice the radius: held at full deflection
  input.queuePointerMove(0, kPress + Vec2{120, 120});
  host.step();
  expectAxes(*joystick, 0.70710677f, 0.70710677f);
  host.step(5);  // a finger that stays keeps its deflection
  expectAxes(*joystick, 0.70710677f, 0.70710677f);
  lift(kPress + Vec2{120, 120});
  expectAxes(*joystick, 0, 0);
  EXPECT_FALSE(joystick->tapped());
}

// The two offsets lie on either side of the threshold: (10, -6) is 11.66 long, or 0.097 of the
// radius, and reads zero, while 13 is 0.108 of it and reads above kDeadZone. If the radius or the
// dead zone changes, these offsets have to change too.
TEST_F(JoystickTest, DeflectionsInsideTheDeadZoneReadZero) {
  drag(kPress, {10, -6});
  expectAxes(*joystick, 0, 0);
  input.queuePointerMove(0, kPress + Vec2{13, 0});
  host.step();
  EXPECT_GT(joystick->horizontal(), Joystick::kDeadZone);
}

// A tap needs both a short touch and a finger that stayed within the dead zone throughout. The
// flag is up in the frame of the lift and gone in the next one.
TEST_F(JoystickTest, AShortStillTouchIsATapForOneFrameAndOtherTouchesAreNot) {
  struct Case {
    const char* what;
    Vec2 wander;     // furthest the finger goes from the press point
    int heldFrames;  // frames between press and lift
    bool tap;
  };
  // The lift falls heldFrames + 2 frames after the press: 5 frames for the short touches and 22
  // for the long one. The wander (8, 5) is 9.43 long, 0.079 of the radius, so it counts as still,
  // while 40 is a third of the radius and does not.
  const Case cases[] = {
      {"still and short", {0, 0}, 3, true},
      {"inside the dead zone", {8, 5}, 3, true},
      {"still but too long", {0, 0}, 20, false},
      {"dragged", {40, 0}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.queuePointerDown(0, kPress);
    host.step();
    input.queuePointerMove(0, kPress + c.wander);
    host.step(c.heldFrames);
    // The finger returns to the press point before it lifts, so the dragged case can be told from
    // a tap by its furthest wander alone, not by where it ends.
    input.queuePointerMove(0, kPress);
    host.step();
    EXPECT_FALSE(joystick->tapped());
    lift(kPress);
    EXPECT_EQ(joystick->tapped(), c.tap);
    expectAxes(*joystick, 0, 0);
    host.step();
    EXPECT_FALSE(joystick->tapped());
  }
}

// The control never sees this finger held in a frame of its own, yet the press and lift must still
// count as a touch.
TEST_F(JoystickTest, APressAndLiftWithinOneFrameIsATap) {
  input.queuePointerDown(0, kPress);
  input.queuePointerUp(0, kPress);
  host.step();
  EXPECT_TRUE(joystick->tapped());
}

// Each case presses at a point and drags 60 up, so vertical reads 0.5 if the finger took the stick
// and 0 if not. The drag always ends in a lift, which leaves the stick free for the next case.
TEST_F(JoystickTest, AnchorAndExtendedRadiusChooseWhereAFingerTakesTheStick) {
  struct Case {
    JoystickAnchor anchor;
    bool extended;
    Vec2 press;
    bool takes;
  };
  // The last three cases mark the edge of the left area: (959, 539) is inside, while x = 960 and y
  // = 540 are already outside. The extended radius raises the upper edge, so a press at y = 700 is
  // taken on the right, but one at y = 900 still is not.
  const Case cases[] = {
      {JoystickAnchor::Right, false, {1500, 200}, true},
      {JoystickAnchor::Right, false, {400, 200}, false},
      {JoystickAnchor::Right, false, {1500, 700}, false},
      {JoystickAnchor::Right, true, {1500, 700}, true},
      {JoystickAnchor::Right, true, {1500, 900}, false},
      {JoystickAnchor::Left, false, {400, 200}, true},
      {JoystickAnchor::Left, false, {1500, 200}, false},
      {JoystickAnchor::Left, false, {400, 600}, false},
      {JoystickAnchor::Left, true, {400, 600}, true},
      {JoystickAnchor::Left, false, {959, 539}, true},
      {JoystickAnchor::Left, false, {960, 200}, false},
      {JoystickAnchor::Left, false, {400, 540}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.anchor == JoystickAnchor::Left ? "left" : "right")
                 << (c.extended ? " extended" : "") << " at " << c.press.x << ", " << c.press.y);
    joystick->setAnchor(c.anchor);
    joystick->setExtendedRadius(c.extended);
    EXPECT_EQ(joystick->anchor(), c.anchor);
    EXPECT_EQ(joystick->extendedRadius(), c.extended);
    drag(c.press, {0, 60});
    EXPECT_FLOAT_EQ(joystick->vertical(), c.takes ? 0.5f : 0.0f);
    lift(c.press + Vec2{0, 60});
  }
}

// The finger ends at (1500, 200), well inside the area. Where it went down decides whether it
// takes the stick, not where it is now.
TEST_F(JoystickTest, AFingerThatWentDownOutsideTheAreaDoesNotSteerWhenItMovesIn) {
  drag({1500, 900}, {0, -700});
  expectAxes(*joystick, 0, 0);
}

// The finger ends at y = 800, outside the area, and 300 is more than the radius, so it reads full
// deflection.
TEST_F(JoystickTest, AFingerThatWentDownInsideKeepsSteeringWhenItLeavesTheArea) {
  drag({1500, 500}, {0, 300});
  expectAxes(*joystick, 0, 1);
}

// The second finger lands inside the area and moves a full radius up, so it would read (0, 1) if
// it were followed. Its lift must not centre the stick either, as the first finger still holds it.
TEST_F(JoystickTest, ASecondFingerIsIgnoredWhileTheFirstHoldsTheStick) {
  drag(kPress, {60, 0}, 1);
  drag({1700, 300}, {0, 120}, 2);
  expectAxes(*joystick, 0.5f, 0);
  lift({1700, 420}, 2);
  expectAxes(*joystick, 0.5f, 0);
  lift(kPress + Vec2{60, 0}, 1);
  expectAxes(*joystick, 0, 0);
}

TEST_F(JoystickTest, AFingerTakesTheStickAgainAfterTheLastOneLifted) {
  drag(kPress, {60, 0});
  lift(kPress + Vec2{60, 0});
  drag(kPress, {-120, 0});
  expectAxes(*joystick, -1, 0);
}

TEST_F(JoystickTest, AFingerGoneWithoutTheStickSeeingItLiftedCentresIt) {
  drag(kPress, {60, 0});
  // The lift is used up by a beginFrame() of its own, with no update of the stick in that frame.
  // By the next step the finger is simply missing, and the stick has to notice that instead of
  // waiting for a lift.
  input.queuePointerUp(0, kPress + Vec2{60, 0});
  input.beginFrame();  // a frame that no one read
  host.step();
  expectAxes(*joystick, 0, 0);
  EXPECT_FALSE(joystick->tapped());
}

TEST_F(JoystickTest, HidingTheControlCentresItAndLetsGoOfTheFinger) {
  drag(kPress, {60, 0});
  // No step runs while the object is hidden, so the centring has to happen in the change of
  // activity itself. The finger is still down afterwards, but its later move must not steer.
  object->setActive(false);
  object->setActive(true);
  expectAxes(*joystick, 0, 0);
  input.queuePointerMove(0, kPress + Vec2{120, 0});
  host.step();
  expectAxes(*joystick, 0, 0);
}

TEST_F(JoystickTest, ASetAxesHoldsUntilAFingerMovesTheStick) {
  joystick->setAxes(0, 1);
  drag(kPress, {-60, 0});
  expectAxes(*joystick, -0.5f, 0);
}

// With the service uninstalled the queued drag never reaches the stick, and its update has to cope
// with there being no input to read.
TEST_F(JoystickTest, WithoutAnInputServiceOnlySetAxesMovesIt) {
  Service<Input>::uninstall(&input);
  drag(kPress, {60, 0});
  expectAxes(*joystick, 0, 0);
  joystick->setAxes(0.25f, 0);
  host.step();
  expectAxes(*joystick, 0.25f, 0);
}

// The name looked up is the object's current one, so a rename takes effect at once. Deactivating
// the object or disabling the component hides the stick from find without a step, and reversing
// either brings it back.
TEST_F(JoystickTest, FindSeesOnlyActiveEnabledJoysticksByTheirObjectsName) {
  EXPECT_EQ(Joystick::find("Movement"), joystick);
  EXPECT_EQ(Joystick::find("Camera"), nullptr);

  object->setActive(false);
  EXPECT_EQ(Joystick::find("Movement"), nullptr);
  object->setActive(true);
  EXPECT_EQ(Joystick::find("Movement"), joystick);

  joystick->setEnabled(false);
  EXPECT_EQ(Joystick::find("Movement"), nullptr);
  joystick->setEnabled(true);

  auto* other = GameObject::create("Camera")->addComponent<Joystick>();
  EXPECT_EQ(Joystick::find("Camera"), other);
  EXPECT_EQ(Joystick::find("Movement"), joystick);

  object->setName("Renamed");
  EXPECT_EQ(Joystick::find("Movement"), nullptr);
  EXPECT_EQ(Joystick::find("Renamed"), joystick);

  destroy(object);
  host.step();
  EXPECT_EQ(Joystick::find("Renamed"), nullptr);
}

TEST_F(JoystickTest, AJoystickOfAnInactiveObjectIsNotFoundUntilItIsActivated) {
  GameObject* hidden = GameObject::create("Hidden", Activation::Inactive);
  auto* stick = hidden->addComponent<Joystick>();
  EXPECT_EQ(Joystick::find("Hidden"), nullptr);
  hidden->setActive(true);
  EXPECT_EQ(Joystick::find("Hidden"), stick);
}

// Opposite keys cancel, and two keys for the same direction count once. With LeftArrow, D and S
// held, left and right cancel and leave (0, -1), while W and D give (1, 1), scaled to 0.7071 on
// each axis. The keys are released after each case so the next one starts centred.
TEST_F(JoystickTest, HeldMovementKeysSteerAFullUnitAlongTheirAxesAndLettingGoCentres) {
  const float diagonal = 0.70710677f;
  struct Case {
    std::vector<Key> keys;
    Vec2 axes;
  };
  const Case cases[] = {
      {{Key::W}, {0, 1}},
      {{Key::UpArrow}, {0, 1}},
      {{Key::S}, {0, -1}},
      {{Key::DownArrow}, {0, -1}},
      {{Key::A}, {-1, 0}},
      {{Key::LeftArrow}, {-1, 0}},
      {{Key::D}, {1, 0}},
      {{Key::RightArrow}, {1, 0}},
      {{Key::W, Key::D}, {diagonal, diagonal}},
      {{Key::DownArrow, Key::A}, {-diagonal, -diagonal}},
      {{Key::W, Key::UpArrow}, {0, 1}},
      {{Key::W, Key::S}, {0, 0}},
      {{Key::LeftArrow, Key::D, Key::S}, {0, -1}},
      {{Key::Space, Key::C}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "keys held: " << c.keys.size() << ", expecting "
                                      << c.axes.x << ", " << c.axes.y);
    for (Key key : c.keys) {
      input.queueKeyDown(key);
    }
    host.step();
    expectAxes(*joystick, c.axes.x, c.axes.y);
    host.step(3);
    expectAxes(*joystick, c.axes.x, c.axes.y);
    EXPECT_FALSE(joystick->tapped());
    for (Key key : c.keys) {
      input.queueKeyUp(key);
    }
    host.step();
    expectAxes(*joystick, 0, 0);
  }
}

// Steering reads whether a key is held, and this one is no longer held when the frame is read. A
// touch that comes and goes within one frame does count, as a tap.
TEST_F(JoystickTest, AKeyPressedAndReleasedWithinOneFrameDoesNotSteer) {
  input.queueKeyDown(Key::D);
  input.queueKeyUp(Key::D);
  host.step();
  expectAxes(*joystick, 0, 0);
}

// The reading passes through without the dead zone that touches have, so 0.05 stays 0.05. Only a
// vector longer than 1 is changed.
TEST_F(JoystickTest, TheGamepadStickSteersAsReportedInsideTheUnitCircle) {
  struct Case {
    Vec2 stick;
    Vec2 axes;
  };
  const Case cases[] = {
      {{0.3f, -0.4f}, {0.3f, -0.4f}},
      {{-1, 0}, {-1, 0}},
      {{0.05f, 0}, {0.05f, 0}},  // the backend keeps a resting stick centred, not the control
      {{1, 1}, {0.70710677f, 0.70710677f}},
      {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
    input.queueStickMoved(c.stick);
    host.step();
    expectAxes(*joystick, c.axes.x, c.axes.y);
  }
}

// The key stays held and the gamepad stick stays deflected under the finger, so each source that
// lets go uncovers the next: the finger's 0, then the gamepad's -0.5, then the key's 1. A finger
// resting at its press point still owns the stick, so it reads zero rather than the gamepad's
// value.
TEST_F(JoystickTest, AFingerOnTheStickComesBeforeTheGamepadAndTheGamepadBeforeTheKeys) {
  input.queueKeyDown(Key::D);
  host.step();
  expectAxes(*joystick, 1, 0);
  input.queueStickMoved({0, -0.5f});
  host.step();
  expectAxes(*joystick, 0, -0.5f);
  drag(kPress, {-60, 0});
  expectAxes(*joystick, -0.5f, 0);
  input.queuePointerMove(0, kPress);  // back inside the dead zone: still the finger's
  host.step();
  expectAxes(*joystick, 0, 0);
  lift(kPress);
  expectAxes(*joystick, 0, -0.5f);
  input.queueStickMoved({});
  host.step();
  expectAxes(*joystick, 1, 0);
  input.queueKeyUp(Key::D);
  host.step();
  expectAxes(*joystick, 0, 0);
}

// Letting go of a key centres the stick only while the axes are still the ones the keys set. In
// the second half setAxes replaces the key's value before the key comes up, so (0, -1) survives
// the release.
TEST_F(JoystickTest, SetAxesHoldsUntilTheKeysSteerAndLettingGoCentresOnlyWhatTheKeysSet) {
  joystick->setAxes(0, 1);
  host.step(3);
  expectAxes(*joystick, 0, 1);
  input.queueKeyDown(Key::D);
  host.step();
  expectAxes(*joystick, 1, 0);
  joystick->setAxes(-0.5f, 0);  // read at once, until the held key steers in the next frame
  expectAxes(*joystick, -0.5f, 0);
  host.step();
  expectAxes(*joystick, 1, 0);
  input.queueKeyUp(Key::D);
  host.step();
  expectAxes(*joystick, 0, 0);

  input.queueKeyDown(Key::D);
  host.step();
  joystick->setAxes(0, -1);
  input.queueKeyUp(Key::D);
  host.step(5);
  expectAxes(*joystick, 0, -1);
}

// A held key is followed again by its state, so it steers in the first frame after the control is
// shown, without a new press. A finger, by contrast, is let go of when the control is hidden.
TEST_F(JoystickTest, AHiddenControlIgnoresHeldKeysAndFollowsThemAgainWhenShown) {
  input.queueKeyDown(Key::W);
  host.step();
  object->setActive(false);
  expectAxes(*joystick, 0, 0);
  host.step();
  expectAxes(*joystick, 0, 0);
  object->setActive(true);
  host.step();
  expectAxes(*joystick, 0, 1);
}

// Writes the stick's reading in every update; made before or after the stick to read it in
// either order.
class StickReader : public Behaviour {
 public:
  std::vector<std::string> seen;

 protected:
  void update() override {
    // The result is used unchecked, so a joystick named Movement has to be active whenever a
    // reader updates.
    Joystick* stick = Joystick::find("Movement");
    seen.push_back(std::to_string(stick->horizontal()) + (stick->tapped() ? " tap" : ""));
  }
};

// The stick must give the same reading whether a reader's update runs before or after its own. The
// six frames are press, drag to 0.5, lift, press, lift and one idle frame. The first lift follows
// a drag and is no tap, while the second is one, for that frame alone.
TEST(JoystickOrderTest, ReadersBeforeAndAfterTheStickSeeTheSameAxesAndTapEachFrame) {
  // Declared before the host, so it outlives the host whose input stage refers to it.
  Input input;
  TestHost host;
  ScopedService<Input> installed(input);
  host.host().stages().input = [&input] { input.beginFrame(); };
  auto* before = GameObject::create("Before")->addComponent<StickReader>();
  GameObject::create("Movement")->addComponent<Joystick>();
  auto* after = GameObject::create("After")->addComponent<StickReader>();
  input.queuePointerDown(0, kPress);
  host.step();
  input.queuePointerMove(0, kPress + Vec2{60, 0});
  host.step();
  input.queuePointerUp(0, kPress + Vec2{60, 0});
  host.step();
  input.queuePointerDown(0, kPress);
  host.step();
  input.queuePointerUp(0, kPress);
  host.step(2);
  EXPECT_EQ(before->seen, after->seen);
  EXPECT_EQ(before->seen, (std::vector<std::string>{"0.000000", "0.500000", "0.000000", "0.000000",
                                                    "0.000000 tap", "0.000000"}));
}

}  // namespace
}  // namespace orb::test
