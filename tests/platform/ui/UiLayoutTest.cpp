/*
 * Checks how anchors, pivots, sizes, scales and the screen's size turn into pixel rectangles. Each
 * placement test builds a small tree under a Canvas, sets RectTransform fields and compares the
 * rectangle that UiLayout works out from the widget's transform. Positions in a RectTransform
 * count y upwards while the expected rectangles count it downwards, so a positive y offset gives a
 * smaller expected y. Without a ScopedScreen the canvas takes its reference size and units equal
 * pixels; the tests that install one show how the scale follows the screen.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "tests/platform/ui/UiTestKit.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

PixelRect screenRectOf(const Component& widget) {
  return UiLayout::frameOf(widget.transform()).screenRect();
}

// One row of the placement table. The rectangle's size is the anchors' span of the parent plus
// sizeDelta, and its pivot lies at anchoredPosition from the anchors. A full stretch on 1920 x
// 1080 with a sizeDelta of (-200, -100) is therefore 1720 x 980.
struct Placement {
  std::string name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  PixelRect expected;  // on the 1920 x 1080 screen, y down

  // GoogleTest finds this friend by argument-dependent lookup; without it a failing case would be
  // shown as the raw bytes of the struct.
  friend void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }
};

class UiLayoutPlacementTest : public ::testing::TestWithParam<Placement> {};

TEST_P(UiLayoutPlacementTest, PlacesAWidgetByItsAnchorsPivotPositionAndSize) {
  TestHost host;
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* object = GameObject::create("Widget", Activation::Active, &canvas->transform());
  auto* rect = object->addComponent<RectTransform>();
  const Placement& c = GetParam();
  rect->anchorMin = c.anchorMin;
  rect->anchorMax = c.anchorMax;
  rect->pivot = c.pivot;
  rect->anchoredPosition = c.anchoredPosition;
  rect->sizeDelta = c.sizeDelta;
  EXPECT_EQ(screenRectOf(*rect), c.expected);
}

// For CentredAndMovedUpRight the pivot lands at (960 + 30, 540 - 40) = (990, 500), and half of 100
// taken off each way gives (940, 450). For BottomRightCorner the pivot is the widget's own bottom
// right at (1915, 1075), so its corner is (1865, 1015). The names become parts of test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiLayoutPlacementTest,
    ::testing::Values(
        Placement{"Centred",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {},
                  {100, 100},
                  {910, 490, 100, 100}},
        Placement{"CentredAndMovedUpRight",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {30, 40},
                  {100, 100},
                  {940, 450, 100, 100}},
        Placement{"StretchedWithAnInset",
                  {0, 0},
                  {1, 1},
                  {0.5f, 0.5f},
                  {},
                  {-200, -100},
                  {100, 50, 1720, 980}},
        Placement{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {30, 40}, {10, 20, 30, 40}},
        Placement{
            "BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 60}, {1865, 1015, 50, 60}},
        Placement{"StripAlongTheBottom",
                  {0, 0},
                  {1, 0},
                  {0.5f, 0},
                  {0, 10},
                  {-20, 100},
                  {10, 970, 1900, 100}}),
    [](const auto& info) { return info.param.name; });

TEST(UiLayoutTest, AChildIsPlacedInItsParentsRectangleAndScaledAboutThePivots) {
  TestHost host;
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  RectTransform* panel = box("Panel", canvas, {100, 100, 400, 200});
  // The box helper set the position for a top left pivot, so moving the pivot alone would shift
  // the panel. The new position adds half the size: 100 + 400 / 2 = 300 and 100 + 200 / 2 = 200,
  // negated because y points up.
  panel->pivot = {0.5f, 0.5f};
  panel->anchoredPosition = {300, -200};  // the same place, measured from its centre
  RectTransform* child = box("Child", &panel->gameObject(), {10, 20, 30, 40});
  EXPECT_EQ(screenRectOf(*child), (PixelRect{110, 120, 30, 40}));

  // Doubled about the panel's centre (300, 200): the child's corner moves twice as far from it.
  panel->transform().setLocalScale({2, 2, 1});
  EXPECT_EQ(screenRectOf(*panel), (PixelRect{-100, 0, 800, 400}));
  // The child's corner was at (110, 120), which is (-190, -80) from the panel's centre. Doubled,
  // that is (-380, -160), which puts it at (-80, 40).
  EXPECT_EQ(screenRectOf(*child), (PixelRect{-80, 40, 60, 80}));
}

TEST(UiLayoutTest, WithoutAScreenACanvasIsItsOwnReferenceSize) {
  TestHost host;
  GameObject* canvas = GameObject::create("Canvas");
  auto* small = canvas->addComponent<Canvas>();
  small->referenceWidth = 1280;
  small->referenceHeight = 720;
  RectTransform* corner = box("Corner", canvas, {0, 0, 10, 10});
  // Replaces the top left anchoring from box with the bottom right corner, so the expected corner
  // is (1280 - 10, 720 - 10).
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 0};
  corner->anchoredPosition = {};
  EXPECT_EQ(UiLayout::screenSize(*small), (Vec2{1280, 720}));
  EXPECT_EQ(screenRectOf(*corner), (PixelRect{1270, 710, 10, 10}));
}

// The scale is the screen's height over the reference height of 1080. Each block ends the life of
// its ScopedScreen before the next one installs another size, and the same widget is measured
// again under each.
TEST(UiLayoutTest, ACanvasMatchesTheScreensHeightAndSpansItsWidth) {
  TestHost host;
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  RectTransform* right = box("RightEdge", canvas, {0, 0, 100, 100});
  right->anchorMin = right->anchorMax = right->pivot = {1, 1};
  right->anchoredPosition = {};
  {
    // Twice the reference: every unit is two pixels.
    ScopedScreen screen({3840, 2160});
    EXPECT_EQ(screenRectOf(*right), (PixelRect{3640, 0, 200, 200}));
  }
  {
    // Wider than the reference at the same height: the canvas gains width, not scale.
    ScopedScreen screen({2400, 1080});
    EXPECT_EQ(screenRectOf(*right), (PixelRect{2300, 0, 100, 100}));
  }
  {
    // Exactly 9:16: still matched by its height.
    ScopedScreen screen({720, 1280});
    // The scale is 1280 / 1080, and 720 pixels divided by it are 607.5 units. This is the
    // narrowest width the canvas gets; the next test goes below that aspect.
    EXPECT_EQ(UiLayout::canvasFrame(*canvas->getComponent<Canvas>()).size, (Vec2{607.5f, 1080}));
  }
}

TEST(UiLayoutTest, OnAScreenNarrowerThanTheMinimumAspectTheCanvasKeepsItsWidthAndGrowsTaller) {
  TestHost host;
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  RectTransform* middle = box("Middle", canvas, {0, 0, 540, 100});
  middle->anchorMin = middle->anchorMax = middle->pivot = {0.5f, 0.5f};
  middle->anchoredPosition = {};
  // 9:19.5: 607.5 units across 1080 pixels, so 16/9 pixels a unit and 1316.25 units high.
  ScopedScreen screen({1080, 2340});
  const UiFrame frame = UiLayout::canvasFrame(*canvas->getComponent<Canvas>());
  EXPECT_FLOAT_EQ(frame.size.x, 607.5f);
  EXPECT_FLOAT_EQ(frame.size.y, 1316.25f);
  // The 540 units become 540 * 16 / 9 = 960 pixels, leaving 60 on either side of the 1080, and the
  // centre stays at 2340 / 2. The tolerance covers the rounding of 16/9, which has no exact float
  // value.
  const PixelRect rect = screenRectOf(*middle);
  EXPECT_NEAR(rect.width, 960, 0.01);
  EXPECT_NEAR(rect.x, 60, 0.01);
  EXPECT_NEAR(rect.y + rect.height / 2, 1170, 0.01);
}

// The input reference is 1920 x 1080 with y up, so the mapping both scales and flips. For (480,
// 270) on 1280 x 720, x is 480 * 2 / 3 = 320 and y is (1080 - 270) * 2 / 3 = 540.
TEST(UiLayoutTest, APointerMapsFromTheInputReferenceOntoTheScreen) {
  EXPECT_EQ(UiLayout::pointerOnScreen({0, 0}, {3840, 2160}), (Vec2{0, 2160}));
  EXPECT_EQ(UiLayout::pointerOnScreen({1920, 1080}, {3840, 2160}), (Vec2{3840, 0}));
  EXPECT_EQ(UiLayout::pointerOnScreen({480, 270}, {1280, 720}), (Vec2{320, 540}));
}

TEST(UiLayoutTest, ForcedUpdateRunsTheLayoutGroupsOfActiveObjectsOnly) {
  TestHost host;
  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<Canvas>();
  RectTransform* shown = box("Row", canvas, {0, 0, 500, 100});
  shown->gameObject().addComponent<HorizontalLayoutGroup>()->spacing = 10;
  RectTransform* hidden = box("HiddenRow", canvas, {0, 0, 500, 100});
  hidden->gameObject().addComponent<HorizontalLayoutGroup>();
  std::vector<RectTransform*> cells;
  // The shown row is listed twice to get two cells, so that the spacing between them is tested as
  // well.
  for (RectTransform* row : {shown, shown, hidden}) {
    cells.push_back(box("Cell", &row->gameObject(), {0, 0, 40, 40}));
    // With a centred pivot the position is the cell's middle, so the first cell's 20 can be told
    // from the 0 that box leaves on a cell no layout has touched. The second is at 40 + 10 + 20 =
    // 70.
    cells.back()->pivot = {0.5f, 0.5f};
  }
  hidden->gameObject().setActive(false);
  UiLayout::forceUpdate();
  EXPECT_EQ(cells[0]->anchoredPosition.x, 20);
  EXPECT_EQ(cells[1]->anchoredPosition.x, 70);
  EXPECT_EQ(cells[2]->anchoredPosition.x, 0);
}

}  // namespace
}  // namespace orb::test
