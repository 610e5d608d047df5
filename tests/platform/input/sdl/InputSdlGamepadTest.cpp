/*
 * Checks the path from an SDL gamepad through InputSdl to the on-screen joystick. VirtualGamepad
 * attaches a device that exists only inside SDL; a test sets its axes and buttons, and the next
 * host.step() lets InputSdl take the change in and the joystick follow it. A newly attached pad
 * needs a step before it is used, so that InputSdl can open it.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "tests/platform/input/sdl/SdlFixture.h"

namespace orb::test {
namespace {

// SDL's virtual game controller: its axes 0 and 1 are the left stick, its buttons 0 and 1 A and B.
constexpr int kLeftX = 0;
constexpr int kLeftY = 1;
constexpr int kButtonA = 0;
constexpr int kButtonB = 1;

// A gamepad plugged in for the test, driven through SDL's joystick state as a real one would be.
class VirtualGamepad {
 public:
  VirtualGamepad() {
    // The numbers are the axes, buttons and hats of the device. The call returns a device index or
    // a negative value on failure.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1);
    EXPECT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    // Kept because a device index can change as devices come and go, while the instance id stays
    // with this one.
    id_ = SDL_JoystickInstanceID(joystick_);
  }
  ~VirtualGamepad() { unplug(); }
  // The object owns the open handle and the attached device, so a copy would close and detach them
  // a second time.
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  SDL_JoystickID id() const { return id_; }
  void setAxis(int axis, Sint16 value) {
    EXPECT_EQ(SDL_JoystickSetVirtualAxis(joystick_, axis, value), 0) << SDL_GetError();
  }
  void setButton(int button, bool down) {
    EXPECT_EQ(SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0), 0) << SDL_GetError();
  }
  // May be called more than once: a test can unplug the pad early, and the destructor then finds
  // no handle and does nothing. The id is kept, so id() can still be used afterwards to look for
  // the device.
  void unplug() {
    if (joystick_ != nullptr) {
      SDL_JoystickClose(joystick_);
      joystick_ = nullptr;
      SDL_JoystickDetachVirtual(indexOf(id_));
    }
  }

 private:
  // Detaching takes a device index, so the id is looked up among the devices present at that
  // moment.
  static int indexOf(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) {
        return i;
      }
    }
    return -1;
  }

  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

class InputSdlGamepadTest : public SdlFixture {
 protected:
  InputSdlGamepadTest() {
    joystick = GameObject::create("Movement")->addComponent<Joystick>();
    host.step();  // InputSdl opens the gamepad SDL reports added
  }

  // Built after the SdlFixture base and before the constructor body, so it is plugged in by the
  // first step. It is also destroyed before the base.
  VirtualGamepad pad;
  Joystick* joystick = nullptr;
};

// The pad itself opens only a plain SDL joystick, so a game controller found under its id is the
// one InputSdl opened.
TEST_F(InputSdlGamepadTest, TheGamepadIsOpenedWhenSdlReportsItAdded) {
  EXPECT_NE(SDL_GameControllerFromInstanceID(pad.id()), nullptr);
}

// The dead zone is 0.2 of full deflection, and the rest is stretched to start from 0: 16384 is
// 0.5, and (0.5 - 0.2) / 0.8 gives 0.375. (4000, -4000) has a length of about 0.17 and reads zero.
// The y axis changes sign, as up is positive here.
TEST_F(InputSdlGamepadTest, TheLeftStickSteersTheJoystickOutsideItsDeadZone) {
  const float diagonal = 0.70710677f;
  // Half of full deflection: what is left past the dead zone, scaled to the rest of the way.
  const float half = (16384.0f / 32767 - 0.2f) / 0.8f;
  struct Case {
    Sint16 x;
    Sint16 y;  // SDL's y points down
    Vec2 axes;
  };
  const Case cases[] = {
      {32767, 0, {1, 0}},    {-32768, 0, {-1, 0}},  {0, -32768, {0, 1}},
      {0, 32767, {0, -1}},   {16384, 0, {half, 0}}, {32767, 32767, {diagonal, -diagonal}},
      {4000, -4000, {0, 0}}, {0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "axes " << c.x << ", " << c.y);
    pad.setAxis(kLeftX, c.x);
    pad.setAxis(kLeftY, c.y);
    host.step();
    EXPECT_NEAR(input().stick().x, c.axes.x, 1e-4);
    EXPECT_NEAR(input().stick().y, c.axes.y, 1e-4);
    EXPECT_NEAR(joystick->horizontal(), c.axes.x, 1e-4);
    EXPECT_NEAR(joystick->vertical(), c.axes.y, 1e-4);
  }
}

// The pad has six axes, so the loop drives 2 to 5 to their limit. The left stick must keep its
// full deflection.
TEST_F(InputSdlGamepadTest, OtherAxesLeaveTheStickAlone) {
  pad.setAxis(kLeftX, 32767);
  host.step();
  for (int axis = kLeftY + 1; axis < 6; ++axis) {
    pad.setAxis(axis, -32768);
  }
  host.step();
  EXPECT_EQ(input().stick(), (Vec2{1, 0}));
}

// The buttons arrive as keys with the usual life: down in the first frame, held in the next, up on
// release. B also counts as the back action, and A must not.
TEST_F(InputSdlGamepadTest, AConfirmsAsReturnAndBGoesBackAsEscape) {
  struct Case {
    int button;
    Key key;
  };
  const Case cases[] = {{kButtonA, Key::Return}, {kButtonB, Key::Escape}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "button " << c.button);
    pad.setButton(c.button, true);
    host.step();
    EXPECT_TRUE(input().getKeyDown(c.key));
    EXPECT_EQ(input().backPressed(), c.key == Key::Escape);
    host.step();
    EXPECT_TRUE(input().getKey(c.key));
    pad.setButton(c.button, false);
    host.step();
    EXPECT_TRUE(input().getKeyUp(c.key));
  }
}

// The pad that last moved out of its dead zone drives the stick. (3000, -2000) is about 0.11 long,
// below 0.2, so the first pad keeps it, and unplugging the second changes nothing. The third goes
// to its limit and takes over although the first is still held to the right.
TEST_F(InputSdlGamepadTest, ASecondGamepadTakesTheStickOnlyByLeavingItsDeadZone) {
  VirtualGamepad second;
  host.step();
  pad.setAxis(kLeftX, 32767);
  host.step();
  second.setAxis(kLeftX, 3000);
  second.setAxis(kLeftY, -2000);
  host.step();
  EXPECT_EQ(input().stick(), (Vec2{1, 0}));
  second.unplug();  // centred: nothing to let go of
  host.step();
  EXPECT_EQ(input().stick(), (Vec2{1, 0}));

  VirtualGamepad third;
  host.step();
  third.setAxis(kLeftY, -32768);
  host.step();
  EXPECT_EQ(input().stick(), (Vec2{0, 1}));
}

// The axis is still at its limit when the pad goes, so no event brings it back to the centre; the
// removal itself has to do that.
TEST_F(InputSdlGamepadTest, UnpluggingTheGamepadCentresItsStickAndClosesIt) {
  pad.setAxis(kLeftY, -32768);
  host.step();
  EXPECT_NEAR(joystick->vertical(), 1, 1e-4);
  pad.unplug();
  host.step();
  EXPECT_EQ(input().stick(), (Vec2{}));
  EXPECT_EQ(joystick->direction(), (Vec2{}));
  EXPECT_EQ(SDL_GameControllerFromInstanceID(pad.id()), nullptr);
}

}  // namespace
}  // namespace orb::test
