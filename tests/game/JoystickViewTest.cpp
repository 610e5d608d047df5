/*
 * Checks where the joystick view puts the base and the knob as a thumb goes down, moves and lifts.
 * Pointer events are queued on the host's input and take effect in the next step, so every queued
 * event is followed by one before anything is read. The fixture joins the stick, the view and the
 * two rects, and the tests read the result from the rects alone.
 */
#include <gtest/gtest.h>

#include "game/JoystickView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

// A joystick canvas as the game scene makes it: the base holds the view, the knob holds the
// stick. Positions are canvas units of the 1920 x 1080 reference canvas, from its lower left.
class JoystickViewTest : public ::testing::Test {
 protected:
  // The view gets its stick and knob before the step, so the first frame can already place the
  // base in the left corner.
  JoystickViewTest() {
    GameObject* canvas = GameObject::create("JoystickCanvas");
    canvas->addComponent<Canvas>();
    GameObject* base = GameObject::create("JoystickBase");
    base->transform().setParent(&canvas->transform());
    baseRect = base->addComponent<RectTransform>();
    GameObject* movement = GameObject::create("Movement");
    movement->transform().setParent(&base->transform());
    knobRect = movement->addComponent<RectTransform>();
    stick = movement->addComponent<Joystick>();
    stick->setAnchor(JoystickAnchor::Left);
    auto* view = base->addComponent<JoystickView>();
    view->stick = stick;
    view->knob = knobRect;
    host.step();
  }

  TestHost host;
  RectTransform* baseRect = nullptr;
  RectTransform* knobRect = nullptr;
  Joystick* stick = nullptr;
};

TEST_F(JoystickViewTest, RestsInItsCornerThenFollowsTheThumbAndShowsTheDeflection) {
  EXPECT_EQ(baseRect->anchoredPosition, JoystickView::kRestOffset);
  EXPECT_EQ(knobRect->anchoredPosition, (Vec2{0, 0}));

  host.input().queuePointerDown(1, {500, 300});
  host.step();
  EXPECT_EQ(baseRect->anchoredPosition, (Vec2{500, 300})) << "the base jumps under the thumb";
  // The thumb goes from x 500 to 560, so the knob ends 560 - 500 = 60 units from the centre of the
  // base.
  host.input().queuePointerMove(1, {560, 300});
  host.step();
  EXPECT_NEAR(knobRect->anchoredPosition.x, 60, 1e-3) << "half a deflection to the right";
  EXPECT_NEAR(knobRect->anchoredPosition.y, 0, 1e-3);

  host.input().queuePointerUp(1, {560, 300});
  host.step();
  EXPECT_EQ(baseRect->anchoredPosition, JoystickView::kRestOffset) << "back to rest";
  EXPECT_EQ(knobRect->anchoredPosition, (Vec2{0, 0}));

  // The right corner mirrors the left one: the same offset, measured back from the canvas width of
  // 1920.
  stick->setAnchor(JoystickAnchor::Right);
  host.step();
  EXPECT_EQ(baseRect->anchoredPosition.x, 1920 - JoystickView::kRestOffset.x)
      << "the other side's corner";
}

TEST_F(JoystickViewTest, OnAPortraitScreenTheThumbMapsToTheNarrowerCanvasAndTheBaseStaysRound) {
  // The screen is declared before the scope that installs it, so it is destroyed after the scope
  // has ended.
  ScreenFixed portrait({720, 1280});
  ScopedService<Screen> screen(portrait);
  stick->setAnchor(JoystickAnchor::Right);
  // The x here is a share of the 1920 reference width: 1200 / 1920 = 0.625, which on the narrower
  // canvas is 0.625 * 607.5 = 379.69. The canvas height is still 1080, so y stays 300.
  host.input().queuePointerDown(1, {1200, 300});
  host.step();
  // The canvas is 1080 units high, so 720 * 1080 / 1280 = 607.5 wide.
  EXPECT_NEAR(baseRect->anchoredPosition.x, 1200 * 607.5f / 1920, 1e-3);
  EXPECT_NEAR(baseRect->anchoredPosition.y, 300, 1e-3);
  EXPECT_EQ(baseRect->sizeDelta, (Vec2{JoystickView::kBaseSize, JoystickView::kBaseSize}))
      << "round on every screen";
  host.input().queuePointerUp(1, {1200, 300});
  host.step();
  EXPECT_NEAR(baseRect->anchoredPosition.x, 607.5f - JoystickView::kRestOffset.x, 1e-3)
      << "at rest it sits as far from the edge as on a wide screen, wholly on screen";
  // The position is the centre of the base, so half its size on either side has to stay between 0
  // and 607.5.
  EXPECT_GE(baseRect->anchoredPosition.x - JoystickView::kBaseSize / 2, 0);
  EXPECT_LE(baseRect->anchoredPosition.x + JoystickView::kBaseSize / 2, 607.5f);
}

}  // namespace
}  // namespace orb::test
