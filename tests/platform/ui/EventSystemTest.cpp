/*
 * Queues pointer events on a test host, advances it frame by frame and checks what the event
 * system makes of them: clicks, selection, pressed looks, and the drags and glides of a scroll
 * view. One fixture holds a canvas and an event system, and its buttons append their names to a
 * shared list, so the list's order is the order of the clicks. The finger helpers queue an event
 * and step the host at once. The drag fixture adds a scroll view to the same canvas and reads the
 * content's anchored position.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestKit.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A canvas with an event system; buttons note their clicks by name. Positions are pixels of the
// 1920 x 1080 screen, y down.
class EventSystemRoutingTest : public ::testing::Test {
 protected:
  EventSystemRoutingTest() {
    canvas = makeCanvas("Canvas", 0);
    events = GameObject::create("EventSystem")->addComponent<EventSystem>();
  }

  static GameObject* makeCanvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::create(name);
    object->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
  }

  Button* button(const std::string& name, GameObject* parent, PixelRect at) {
    GameObject* object = &box(name, parent, at)->gameObject();
    // Presses land on this image, not on the button component: the cases below that clear its
    // colour or its raycastTarget silence the button.
    object->addComponent<Image>();
    auto* made = object->addComponent<Button>();
    made->addListener([this, name] { clicked.push_back(name); });
    return made;
  }

  // Queues one event and runs one frame, so a down() followed by an up() spans two frames. Pointer
  // 0 is the one finger these helpers move.
  void down(float x, float y) {
    host.input().queuePointerDown(0, pointerAt(x, y));
    host.step();
  }
  void moveTo(float x, float y) {
    host.input().queuePointerMove(0, pointerAt(x, y));
    host.step();
  }
  void up(float x, float y) {
    host.input().queuePointerUp(0, pointerAt(x, y));
    host.step();
  }
  void tap(float x, float y) {
    down(x, y);
    up(x, y);
  }

  TestHost host;
  GameObject* canvas = nullptr;
  EventSystem* events = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(EventSystemRoutingTest, APressAndReleaseOnAButtonClicksItAndSelectsIt) {
  Button* play = button("Play", canvas, {100, 100, 200, 80});
  button("Other", canvas, {400, 100, 200, 80});
  tap(150, 120);
  EXPECT_THAT(clicked, ElementsAre("Play"));
  EXPECT_EQ(events->selected.get(), &play->gameObject());
  tap(50, 50);  // on no widget
  EXPECT_THAT(clicked, ElementsAre("Play"));
}

TEST_F(EventSystemRoutingTest, ADownAndUpInTheSameFrameClicks) {
  button("Play", canvas, {100, 100, 200, 80});
  // Both events are queued before the single step, so one frame has to handle the press and the
  // release in turn. Pointer 3 shows that the number need not be 0.
  host.input().queuePointerDown(3, pointerAt(150, 120));
  host.input().queuePointerUp(3, pointerAt(150, 120));
  host.step();
  EXPECT_THAT(clicked, ElementsAre("Play"));
}

TEST_F(EventSystemRoutingTest, APressOnAButtonsLabelClicksTheButton) {
  Button* play = button("Play", canvas, {100, 100, 200, 80});
  // The caption covers 110 to 290 across and 110 to 170 down, so the tap at (150, 120) meets the
  // text first and has to reach the button through its parent.
  box("Caption", &play->gameObject(), {10, 10, 180, 60})->gameObject().addComponent<Text>();
  tap(150, 120);
  EXPECT_THAT(clicked, ElementsAre("Play"));
}

TEST_F(EventSystemRoutingTest, OnlyTheTopmostWidgetTakesThePress) {
  button("Under", canvas, {100, 100, 200, 80});
  button("Over", canvas, {150, 100, 200, 80});  // a later sibling, drawn on top
  // Under spans x 100 to 300 and Over 150 to 350: 200 lies in both, 120 only in Under.
  tap(200, 120);
  tap(120, 120);
  EXPECT_THAT(clicked, ElementsAre("Over", "Under"));

  // A plain picture over a button blocks it.
  box("Cover", canvas, {100, 100, 40, 80})->gameObject().addComponent<Image>();
  tap(120, 120);
  EXPECT_THAT(clicked, ElementsAre("Over", "Under"));
}

TEST_F(EventSystemRoutingTest, AHigherSortingOrderIsOnTopWhicheverCanvasCameFirst) {
  // Popup is created before Late, so creation order alone would put Behind on top; 5 against 0 has
  // to outweigh it.
  GameObject* popup = makeCanvas("Popup", 5);
  button("Behind", makeCanvas("Late", 0), {100, 100, 200, 80});
  button("InFront", popup, {100, 100, 200, 80});
  tap(150, 120);
  EXPECT_THAT(clicked, ElementsAre("InFront"));
}

TEST_F(EventSystemRoutingTest, PressAndReleaseMustBothBeOverTheSameButton) {
  button("Left", canvas, {100, 100, 200, 80});
  button("Right", canvas, {400, 100, 200, 80});
  down(150, 120);
  up(450, 120);
  down(50, 50);
  up(150, 120);
  EXPECT_THAT(clicked, IsEmpty());
}

// One way to keep a button from clicking, applied after the button is built. The name becomes part
// of the test's name, so it must be unique and hold only letters, digits and underscores.
struct Disabling {
  std::string name;
  std::function<void(Button&)> apply;

  friend void PrintTo(const Disabling& disabling, std::ostream* out) { *out << disabling.name; }
};

class EventSystemIgnoredButtonTest : public EventSystemRoutingTest,
                                     public ::testing::WithParamInterface<Disabling> {};

TEST_P(EventSystemIgnoredButtonTest, APressOnItDoesNothing) {
  Button* play = button("Play", canvas, {100, 100, 200, 80});
  GetParam().apply(*play);
  tap(150, 120);
  EXPECT_THAT(clicked, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventSystemIgnoredButtonTest,
    ::testing::Values(
        Disabling{"Inactive", [](Button& b) { b.gameObject().setActive(false); }},
        Disabling{"InactiveParent",
                  [](Button& b) { b.transform().parent()->gameObject().setActive(false); }},
        Disabling{"NotInteractable", [](Button& b) { b.setInteractable(false); }},
        Disabling{"ButtonDisabled", [](Button& b) { b.setEnabled(false); }},
        Disabling{"NotARaycastTarget",
                  [](Button& b) { b.getComponent<Image>()->raycastTarget = false; }},
        Disabling{"Transparent",
                  [](Button& b) { b.getComponent<Image>()->setColor(Color::clear()); }},
        Disabling{"EventSystemOff",
                  [](Button&) { GameObject::find("EventSystem")->setActive(false); }}),
    [](const auto& info) { return info.param.name; });

// A scroll view whose viewport shows 400 of the map's 1000 pixels, the map at its top: level
// buttons at 100 (shown) and 700 (below the viewport, still on the screen).
class EventSystemDragTest : public EventSystemRoutingTest {
 protected:
  EventSystemDragTest() {
    RectTransform* view = box("ScrollView", canvas, {100, 100, 300, 400});
    scroll = view->gameObject().addComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* viewport = box("Viewport", &view->gameObject(), {0, 0, 300, 400});
    scroll->viewport = viewport;
    map = box("Map", &viewport->gameObject(), {0, 0, 300, 1000});
    // Gives a press between the buttons something to land on: (200, 480) in the tests below is on
    // the map and on no button.
    map->gameObject().addComponent<Image>();
    scroll->content = map;
    // On the screen Level1 spans y 200 to 280 and Level2 800 to 880, while the viewport ends at
    // 500.
    button("Level1", &map->gameObject(), {50, 100, 200, 80});
    button("Level2", &map->gameObject(), {50, 700, 200, 80});
  }

  ScrollRect* scroll = nullptr;
  RectTransform* map = nullptr;
};

TEST_F(EventSystemDragTest, APressOnContentClippedByTheViewportDoesNothing) {
  tap(200, 820);  // where Level2 lies on the screen, below the viewport
  tap(200, 220);  // Level1, inside
  EXPECT_THAT(clicked, ElementsAre("Level1"));
}

TEST_F(EventSystemDragTest, ADragMovesTheContentWithTheFingerWithoutClicking) {
  down(200, 220);    // on Level1
  moveTo(200, 215);  // within the click threshold: nothing moves yet
  EXPECT_EQ(map->anchoredPosition, (Vec2{0, 0}));
  // The first 5 pixels are made up once the drag begins: 220 - 120 gives 100, where counting from
  // the last move would give 95.
  moveTo(200, 120);  // 100 pixels up: the map follows, from the press on
  EXPECT_EQ(map->anchoredPosition, (Vec2{0, 100}));
  // The finger is now above the viewport, which starts at y 100, yet the drag still holds: 120 -
  // 20 adds another 100.
  moveTo(400, 20);  // sideways is ignored: the view scrolls vertically only
  EXPECT_EQ(map->anchoredPosition, (Vec2{0, 200}));
  up(400, 20);
  EXPECT_THAT(clicked, IsEmpty());

  // Scrolled up by 500, Level2 sits where Level1 was.
  scroll->scrollBy({0, -300});
  tap(200, 320);
  EXPECT_THAT(clicked, ElementsAre("Level2"));
}

TEST_F(EventSystemDragTest, ADragStopsAtEitherEndOfTheContent) {
  down(200, 480);
  // That is 980 pixels of movement, but the map has only 1000 - 400 = 600 to give. The normalized
  // y counts the other way, 0 at the bottom and 1 at the top; x reads 0 because the map is as wide
  // as the viewport.
  moveTo(200, -500);  // far up: the map's bottom meets the viewport's
  EXPECT_EQ(map->anchoredPosition, (Vec2{0, 600}));
  EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 0}));
  moveTo(200, 1000);  // far down: back to its top
  EXPECT_EQ(map->anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 1}));
  up(200, 1000);
}

TEST_F(EventSystemDragTest, AFlickGlidesOnSlowingDownUntilItStops) {
  down(200, 480);
  moveTo(200, 470);
  moveTo(200, 440);  // 30 pixels a frame, upwards
  up(200, 440);
  const float lifted = map->anchoredPosition.y;
  std::vector<float> steps;
  for (int frame = 0; frame < 20; ++frame) {
    const float before = map->anchoredPosition.y;
    host.step();
    steps.push_back(map->anchoredPosition.y - before);
  }
  EXPECT_GT(map->anchoredPosition.y, lifted) << "the content glides on after the finger lifts";
  EXPECT_GT(steps.front(), steps.back()) << "and slows down";
  // The frame limit keeps a glide that never stops from hanging the test; the expectation below
  // then fails instead.
  for (int frame = 0; frame < 600 && scroll->glideVelocity().length() > 0; ++frame) {
    host.step();
  }
  EXPECT_EQ(scroll->glideVelocity(), (Vec2{0, 0})) << "it stops";
  EXPECT_LE(map->anchoredPosition.y, 600) << "never past the end";
  EXPECT_THAT(clicked, IsEmpty());
}

TEST_F(EventSystemDragTest, APressStopsTheGlide) {
  down(200, 480);
  moveTo(200, 440);
  up(200, 440);
  host.step();
  // An assertion, because without a glide under way the rest would pass without testing anything.
  ASSERT_GT(scroll->glideVelocity().length(), 0);
  down(200, 300);
  // down() has already run the frame of the press, so this is where the content came to rest; a
  // further frame must not move it.
  const float held = map->anchoredPosition.y;
  host.step();
  EXPECT_EQ(map->anchoredPosition.y, held);
  up(200, 300);
}

TEST_F(EventSystemRoutingTest, AButtonLooksPressedOnlyWhileTheFingerIsOverIt) {
  Button* play = button("Play", canvas, {100, 100, 200, 100});
  EXPECT_EQ(play->look(), Button::Look::Normal);
  down(150, 150);
  EXPECT_EQ(play->look(), Button::Look::Pressed);
  // The finger stays down, and the press still belongs to the button: coming back restores the
  // pressed look, and the release then clicks.
  moveTo(600, 600);  // slid off: it would not click now
  EXPECT_EQ(play->look(), Button::Look::Normal);
  moveTo(160, 150);
  EXPECT_EQ(play->look(), Button::Look::Pressed);
  up(160, 150);
  EXPECT_EQ(play->look(), Button::Look::Normal);
  EXPECT_THAT(clicked, ElementsAre("Play"));
  play->setInteractable(false);
  EXPECT_EQ(play->look(), Button::Look::Disabled);
}

}  // namespace
}  // namespace orb::test
