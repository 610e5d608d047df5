/*
 * Exercises the widgets' behaviour without drawing anything: clicks and their listeners,
 * visibility, scroll clamping, side by side layout and the current event system. Each test creates
 * its objects under its own TestHost, changes their state through the public setters and reads the
 * result back. Whether the owning GameObject is active matters to nearly all of them, so several
 * tests switch it off and check that the widget drops out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;

TEST(ButtonTest, ClickRunsListenersInOrderOnlyWhenInteractableAndActive) {
  TestHost host;
  std::vector<int> calls;
  auto* button = GameObject::create("Start")->addComponent<Button>();
  button->addListener([&] { calls.push_back(1); });
  button->addListener([&] { calls.push_back(2); });
  EXPECT_TRUE(button->click());
  button->setInteractable(false);
  EXPECT_FALSE(button->click());
  // Made interactable again first, so that the inactive object is the only reason left for the
  // next click to be refused.
  button->setInteractable(true);
  button->gameObject().setActive(false);
  EXPECT_FALSE(button->click());
  EXPECT_THAT(calls, ElementsAre(1, 2));
}

TEST(ButtonTest, AThrowingListenerIsLoggedAndTheNextStillRuns) {
  TestHost host;
  bool second = false;
  auto* button = GameObject::create("Rate")->addComponent<Button>();
  button->addListener([] { throw std::runtime_error("no store"); });
  button->addListener([&] { second = true; });
  button->click();
  EXPECT_TRUE(second);
  EXPECT_TRUE(Log::contains("click handler of button 'Rate': no store"));
}

// Clearing the list during a click does not cut that click short: both listeners run once, and the
// second click finds none, so the count is 1 + 1 + 0 = 2.
TEST(ButtonTest, AListenerMayClearTheListWhileClicked) {
  TestHost host;
  int calls = 0;
  auto* button = GameObject::create("Once")->addComponent<Button>();
  button->addListener([&] {
    ++calls;
    button->removeAllListeners();
  });
  button->addListener([&] { ++calls; });
  button->click();
  button->click();
  EXPECT_EQ(calls, 2);
}

TEST(GraphicTest, VisibleNeedsEnabledActiveAndSomeAlpha) {
  TestHost host;
  auto* text = GameObject::create("Label")->addComponent<Text>();
  text->setText("3/12");
  EXPECT_TRUE(text->visible());
  text->setColor(Color::black().withAlpha(0));
  EXPECT_FALSE(text->visible());
  text->setColor(Color::black());
  text->setEnabled(false);
  EXPECT_FALSE(text->visible());
  // The image is left enabled, so only its inactive object can hide it.
  auto* image = GameObject::create("Badge", Activation::Inactive)->addComponent<Image>();
  EXPECT_FALSE(image->visible());
  EXPECT_EQ(image->sprite(), nullptr);
}

TEST(ScrollRectTest, NormalisedPositionIsClampedToTheView) {
  TestHost host;
  auto* scroll = GameObject::create("Map")->addComponent<ScrollRect>();
  // One coordinate is above 1 and the other below 0, so both ends of the clamp are tested at once.
  scroll->setNormalizedPosition({1.5f, -0.2f});
  EXPECT_EQ(scroll->normalizedPosition(), (Vec2{1, 0}));
}

TEST(HorizontalLayoutGroupTest, PlacesActiveChildrenSideBySide) {
  TestHost host;
  GameObject* row = GameObject::create("Row");
  auto* layout = row->addComponent<HorizontalLayoutGroup>();
  layout->spacing = 10;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 3; ++i) {
    GameObject* cell = GameObject::create("Cell", Activation::Active, &row->transform());
    cells.push_back(cell->addComponent<RectTransform>());
    cells.back()->sizeDelta = {40, 40};
  }
  // An inactive child takes neither width nor spacing. The third cell's centre is then 40 + 10 +
  // 20 = 70; had the middle one counted, it would be 120.
  cells[1]->gameObject().setActive(false);
  layout->layout();
  EXPECT_FLOAT_EQ(cells[0]->anchoredPosition.x, 20);
  EXPECT_FLOAT_EQ(cells[2]->anchoredPosition.x, 70);
}

TEST(EventSystemTest, TheEnabledOneIsCurrent) {
  TestHost host;
  EXPECT_EQ(EventSystem::current(), nullptr);
  auto* events = GameObject::create("EventSystem")->addComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), events);
  events->gameObject().setActive(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
}

}  // namespace
}  // namespace orb::test
