#include <gtest/gtest.h>

#include "flow/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/TestHost.h"

namespace shell::test {
namespace {

using orb::GameObject;
using orb::RectTransform;
using orb::Vec2;

RectTransform* widget(const char* name, GameObject* parent) {
  GameObject* object = GameObject::create(name, orb::Activation::Active, &parent->transform());
  return object->addComponent<RectTransform>();
}

// A scroll view inset in the canvas, a map anchored by its top edge and drawn at twice its size,
// and the target inside a strip that stretches across the map's bottom edge: every anchor,
// pivot, size and scale on the way counts.
class SnapToTest : public ::testing::Test {
 protected:
  SnapToTest() {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<orb::Canvas>();
    RectTransform* view = widget("ScrollView", canvas);
    view->anchorMin = {0, 0};
    view->anchorMax = {1, 1};
    view->sizeDelta = {-200, -100};  // 1720 x 980
    auto* scroll = view->gameObject().addComponent<orb::ScrollRect>();

    map = widget("Mapa", &view->gameObject());
    map->anchorMin = map->anchorMax = {0.5f, 1};
    map->pivot = {0.5f, 1};
    map->sizeDelta = {1000, 4000};
    map->anchoredPosition = {123, -50};
    map->transform().setLocalScale({2, 2, 1});

    RectTransform* strip = widget("Strip", &map->gameObject());
    strip->anchorMin = {0, 0};
    strip->anchorMax = {1, 0};
    strip->sizeDelta = {-800, 200};  // 200 x 200
    strip->anchoredPosition = {-200, 500};

    target = widget("Target", &strip->gameObject());
    target->anchorMin = target->anchorMax = {1, 1};
    target->pivot = {0, 0};
    target->anchoredPosition = {10, 20};

    menu = GameObject::create("MenuController")->addComponent<MenuController>();
    menu->rtMapa = map;
    menu->scrollRect = scroll;
  }

  orb::test::TestHost host;
  RectTransform* map = nullptr;
  RectTransform* target = nullptr;
  MenuController* menu = nullptr;
};

TEST_F(SnapToTest, MovesTheMapVerticallyByTheTargetsOffsetInTheScrollViewsSpace) {
  // In the view, the map's pivot lies at y = 490 - 50 = 440 and the target 2 x 3380 below it.
  menu->SnapTo(*target);
  EXPECT_EQ(map->anchoredPosition, (Vec2{0, 6760}));
}

TEST_F(SnapToTest, GivesTheSamePlaceWhereverTheMapWasScrolledTo) {
  menu->SnapTo(*target);
  map->anchoredPosition = {-400, 12};
  menu->SnapTo(*target);
  EXPECT_EQ(map->anchoredPosition, (Vec2{0, 6760}));
}

}  // namespace
}  // namespace shell::test
