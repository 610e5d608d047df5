#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiTestKit.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

// A 400 x 300 view on a 1000 x 900 content, drawn at half size inside a scaled holder, so the
// content's anchored position moves two units per screen pixel.
class ScrollRectPlacementTest : public ::testing::Test {
 protected:
  ScrollRectPlacementTest() {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    RectTransform* view = box("ScrollView", canvas, {100, 100, 400, 300});
    scroll = view->gameObject().addComponent<ScrollRect>();
    RectTransform* holder = box("Holder", &view->gameObject(), {0, 0, 400, 300});
    holder->transform().setLocalScale({0.5f, 0.5f, 1});
    content = box("Content", &holder->gameObject(), {0, 0, 1000, 900});
    scroll->content = content;
  }

  TestHost host;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectPlacementTest, ThePositionIsReadFromWhereTheContentLies) {
  // The content's top left corner at the view's: the start of x, the end of y.
  EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 1}));
  content->anchoredPosition = {-100, 150};  // 50 pixels left, 75 up: half of each range
  EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0.5f, 0.5f}));
  content->anchoredPosition = {500, -500};  // past both starts
  EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 1}));
}

TEST_F(ScrollRectPlacementTest, SettingThePositionMovesTheContent) {
  scroll->setNormalizedPosition({1, 0});
  EXPECT_EQ(content->anchoredPosition, (Vec2{-200, 300}));
  scroll->setNormalizedPosition({-3, 0.5f});
  EXPECT_EQ(content->anchoredPosition, (Vec2{0, 150}));
  EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 0.5f}));
}

TEST_F(ScrollRectPlacementTest, ADragMovesAlongTheAxesThatScrollAndNeverPastAnEnd) {
  scroll->scrollBy({-30, -40});  // 30 pixels left, 40 up
  EXPECT_EQ(content->anchoredPosition, (Vec2{-60, 80}));
  scroll->scrollBy({-1000, 1000});  // to the right end; y back to the top
  EXPECT_EQ(content->anchoredPosition, (Vec2{-200, 0}));
  scroll->horizontal = false;
  scroll->scrollBy({50, -20});
  EXPECT_EQ(content->anchoredPosition, (Vec2{-200, 40}));
}

TEST_F(ScrollRectPlacementTest, ContentPastAnEndMayComeBackWithoutJumping) {
  content->anchoredPosition = {0, -100};  // 50 pixels below the top: past the end of y
  scroll->scrollBy({0, 10});              // further down is refused
  EXPECT_EQ(content->anchoredPosition, (Vec2{0, -100}));
  scroll->scrollBy({0, -20});  // up, towards the end
  EXPECT_EQ(content->anchoredPosition, (Vec2{0, -60}));
}

TEST_F(ScrollRectPlacementTest, ContentThatFitsTheViewDoesNotScroll) {
  content->sizeDelta = {800, 600};  // 400 x 300 on the screen: exactly the view
  scroll->scrollBy({-50, -50});
  scroll->setNormalizedPosition({1, 1});
  EXPECT_EQ(content->anchoredPosition, (Vec2{0, 0}));
  EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace orb::test
