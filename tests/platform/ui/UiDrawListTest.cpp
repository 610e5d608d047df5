/*
 * Builds small canvases in a test host, runs the draw list builder over them and checks the
 * resulting commands, quads and texts. It covers drawing order, what is left out, clipping,
 * fitting, canvas group fading, button tints, and the fields an image or text carries into its
 * entry. Commands hold the order and point by index into separate lists of quads and texts, so the
 * tests compare names through the commands and read details from those lists. Some tests keep one
 * builder across builds, because the second list must show nothing left from the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/assets/Font.h"
#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawListBuilder.h"
#include "tests/platform/ui/UiTestKit.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using Kind = UiDrawCommand::Kind;

// The empty braces are the path, and the border keeps its default, so these sprites have nothing
// to slice.
std::shared_ptr<const Sprite> sprite(std::string name, int width, int height) {
  return std::make_shared<const Sprite>(Sprite{std::move(name), {}, width, height});
}

Image* picture(const std::string& name, GameObject* parent, PixelRect at) {
  auto* image = box(name, parent, at)->gameObject().addComponent<Image>();
  image->setSprite(sprite(name, 10, 10));
  return image;
}

// What the list draws, in order: sprite names for quads, the strings of texts.
std::vector<std::string> drawn(const UiDrawList& list) {
  std::vector<std::string> names;
  for (const UiDrawCommand& command : list.commands()) {
    // The index counts within the command's own kind: quad, quad, text, quad carry 0, 1, 0, 2.
    names.push_back(command.kind == Kind::Quad ? list.quads()[command.index].sprite
                                               : list.texts()[command.index].text);
  }
  return names;
}

GameObject* makeCanvas(const std::string& name, int sortingOrder) {
  GameObject* object = GameObject::create(name);
  object->addComponent<Canvas>()->sortingOrder = sortingOrder;
  return object;
}

TEST(UiDrawListTest, CanvasesDrawBySortingOrderAndChildrenOverTheirParents) {
  TestHost host;
  GameObject* hud = makeCanvas("Hud", 1);
  GameObject* panel = &picture("Panel", hud, {100, 50, 400, 300})->gameObject();
  auto* label = box("Label", panel, {10, 20, 200, 40})->gameObject().addComponent<Text>();
  label->setText("3/12");
  picture("Badge", panel, {300, 20, 50, 50});
  // Created last but with the lower order, so Background has to come out first.
  picture("Background", makeCanvas("Back", 0), {0, 0, 1920, 1080});

  UiDrawListBuilder builder;
  const UiDrawList& list = builder.build();
  EXPECT_THAT(drawn(list), ElementsAre("Background", "Panel", "3/12", "Badge"));
  ASSERT_EQ(list.quads().size(), 3u);
  // Rectangles come out in screen pixels, with the parents' corners added: Badge at {300, 20} in a
  // panel at {100, 50} gives {400, 70}. With no scroll view above it, its clip is the whole
  // screen.
  EXPECT_EQ(list.quads()[1].rect, (PixelRect{100, 50, 400, 300}));
  EXPECT_EQ(list.quads()[2].rect, (PixelRect{400, 70, 50, 50}));
  EXPECT_EQ(list.quads()[2].clip, (PixelRect{0, 0, 1920, 1080}));
  ASSERT_EQ(list.texts().size(), 1u);
  EXPECT_EQ(list.texts()[0].rect, (PixelRect{110, 70, 200, 40}));
}

TEST(UiDrawListTest, EntriesCarryColourFontSizeAndAlignmentInScreenPixels) {
  TestHost host;
  // Twice the 1080-pixel reference height, so positions, sizes and the font size double: 20
  // becomes 40, and {10, 10, 80, 30} becomes {20, 20, 160, 60}.
  ScopedScreen screen({3840, 2160});
  GameObject* canvas = makeCanvas("Canvas", 0);
  auto* backdrop = box("Backdrop", canvas, {0, 0, 100, 50})->gameObject().addComponent<Image>();
  backdrop->setColor(Color::black().withAlpha(0.6f));
  auto* label = box("Label", canvas, {10, 10, 80, 30})->gameObject().addComponent<Text>();
  label->setText("SI");
  label->setFontSize(20);
  label->setFont(std::make_shared<const Font>(Font{"Title", "Fonts/Title.ttf"}));
  label->setColor({1, 0, 0, 1});
  label->alignment = TextAlignment::UpperLeft;

  UiDrawListBuilder builder;
  const UiDrawList& list = builder.build();
  ASSERT_EQ(list.quads().size(), 1u);
  EXPECT_EQ(list.quads()[0].sprite, "");  // a plain rectangle
  EXPECT_EQ(list.quads()[0].rect, (PixelRect{0, 0, 200, 100}));
  EXPECT_EQ(list.quads()[0].color, Color::black().withAlpha(0.6f));
  ASSERT_EQ(list.texts().size(), 1u);
  const UiText& text = list.texts()[0];
  EXPECT_EQ(text.font, "Title");
  EXPECT_EQ(text.fontPath, "Fonts/Title.ttf");
  EXPECT_EQ(text.size, 40);
  EXPECT_EQ(text.rect, (PixelRect{20, 20, 160, 60}));
  EXPECT_EQ(text.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(text.alignment, TextAlignment::UpperLeft);
}

TEST(UiDrawListTest, OnlyVisibleGraphicsAreDrawn) {
  TestHost host;
  GameObject* canvas = makeCanvas("Canvas", 0);
  // Apart from this one, each picture fails a single condition, so a wrong entry in the result
  // names the rule that broke.
  picture("Shown", canvas, {0, 0, 10, 10});
  picture("Hidden", canvas, {0, 0, 10, 10})->gameObject().setActive(false);
  GameObject* hiddenParent = &picture("HiddenParent", canvas, {0, 0, 10, 10})->gameObject();
  picture("UnderHidden", hiddenParent, {0, 0, 10, 10});
  hiddenParent->setActive(false);
  picture("Transparent", canvas, {0, 0, 10, 10})->setColor(Color::clear());
  picture("Disabled", canvas, {0, 0, 10, 10})->setEnabled(false);
  picture("Empty", canvas, {0, 0, 0, 10});
  // The screen's columns run from 0 to 1919, so this starts just past the right edge.
  picture("OffScreen", canvas, {1920, 0, 10, 10});
  // Only the Canvas component is switched off; its object stays active, so the picture under it is
  // left out because of the canvas.
  makeCanvas("OffCanvas", 0)->getComponent<Canvas>()->setEnabled(false);
  picture("OnOffCanvas", GameObject::find("OffCanvas"), {0, 0, 10, 10});

  UiDrawListBuilder builder;
  EXPECT_THAT(drawn(builder.build()), ElementsAre("Shown"));
}

TEST(UiDrawListTest, AScrollViewClipsItsContentToTheViewport) {
  TestHost host;
  GameObject* canvas = makeCanvas("Canvas", 0);
  RectTransform* view = box("ScrollView", canvas, {100, 100, 300, 400});
  auto* scroll = view->gameObject().addComponent<ScrollRect>();
  // On the screen the viewport spans y 150 to 450. Level1 spans 400 to 500 and is cut by it,
  // Level2 starts at 850 and is dropped.
  RectTransform* viewport = box("Viewport", &view->gameObject(), {0, 50, 300, 300});
  scroll->viewport = viewport;
  GameObject* map = &picture("Map", &viewport->gameObject(), {0, 0, 300, 1000})->gameObject();
  picture("Level1", map, {50, 250, 200, 100});
  picture("Level2", map, {50, 700, 200, 80});
  // A child of the view but not of the viewport, so it is not clipped.
  picture("Title", &view->gameObject(), {0, 0, 300, 40});

  UiDrawListBuilder builder;
  const UiDrawList& list = builder.build();
  EXPECT_THAT(drawn(list), ElementsAre("Map", "Level1", "Title"));
  const PixelRect viewportOnScreen{100, 150, 300, 300};
  EXPECT_EQ(list.quads()[0].clip, viewportOnScreen);
  EXPECT_EQ(list.quads()[1].clip, viewportOnScreen);
  // The clip travels beside the rectangle, which keeps its full height down to 500 although the
  // clip ends at 450.
  EXPECT_EQ(list.quads()[1].rect, (PixelRect{150, 400, 200, 100}));  // partly shown
  EXPECT_EQ(list.quads()[2].clip, (PixelRect{0, 0, 1920, 1080}));

  // Without an enabled scroll view nothing clips: Level2 at y 850 to 930 is still on the screen
  // and comes back.
  scroll->setEnabled(false);
  EXPECT_THAT(drawn(builder.build()), ElementsAre("Map", "Level1", "Level2", "Title"));
}

TEST(UiDrawListTest, APreservedAspectFitsTheSpriteCentredInItsRectangle) {
  TestHost host;
  GameObject* canvas = makeCanvas("Canvas", 0);
  Image* wide = picture("Wide", canvas, {0, 0, 100, 100});
  wide->setSprite(sprite("Wide", 40, 20));
  wide->preserveAspect = true;
  Image* tall = picture("Tall", canvas, {0, 0, 100, 100});
  tall->setSprite(sprite("Tall", 20, 40));
  tall->preserveAspect = true;

  UiDrawListBuilder builder;
  const UiDrawList& list = builder.build();
  ASSERT_EQ(list.quads().size(), 2u);
  // 40 x 20 grows by the smaller ratio, min(100 / 40, 100 / 20) = 2.5, to 100 x 50; the 50 pixels
  // left over are split 25 above and 25 below. Tall does the same sideways.
  EXPECT_EQ(list.quads()[0].rect, (PixelRect{0, 25, 100, 50}));
  EXPECT_EQ(list.quads()[1].rect, (PixelRect{25, 0, 50, 100}));
}

TEST(UiDrawListTest, ARebuildReplacesTheLastFramesList) {
  TestHost host;
  GameObject* canvas = makeCanvas("Canvas", 0);
  picture("First", canvas, {0, 0, 10, 10});
  Image* second = picture("Second", canvas, {0, 0, 10, 10});
  UiDrawListBuilder builder;
  builder.build();
  // The first list held two quads and no text, so a leftover quad or a stale command would show in
  // the second.
  second->gameObject().setActive(false);
  auto* label = box("Label", canvas, {0, 0, 10, 10})->gameObject().addComponent<Text>();
  label->setText("new");
  const UiDrawList& list = builder.build();
  EXPECT_THAT(drawn(list), ElementsAre("First", "new"));
  EXPECT_EQ(list.quads().size(), 1u);
  EXPECT_EQ(list.texts()[0].font, "");
  EXPECT_EQ(list.texts()[0].fontPath, "");
}

// What an image puts in its quad besides its rectangle and colour.
struct ImageCase {
  const char* name;
  // Runs on a fresh image with no sprite; the fields after it are what the quad must then hold.
  std::function<void(Image&)> setUp;
  UiQuadKind kind;
  // The sprite's name, or the picture's when a picture is shown; empty for a plain rectangle.
  std::string sprite;
  std::string path;
  SpriteBorder border;
  FillMethod fill;
  float fillAmount;

  friend void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }
};

class UiDrawListImageTest : public ::testing::TestWithParam<ImageCase> {};

std::shared_ptr<const Sprite> framed(SpriteBorder border) {
  return std::make_shared<const Sprite>(Sprite{"Frame", "Sprites/Frame.png", 32, 32, border});
}

TEST_P(UiDrawListImageTest, AQuadCarriesWhatItShowsItsBorderAndItsFill) {
  const ImageCase& c = GetParam();
  TestHost host;
  ScopedScreen screen({3840, 2160});  // two screen pixels a canvas unit
  GameObject* canvas = makeCanvas("Canvas", 0);
  auto* image = box("Image", canvas, {0, 0, 100, 100})->gameObject().addComponent<Image>();
  c.setUp(*image);

  UiDrawListBuilder builder;
  const UiDrawList& list = builder.build();
  ASSERT_EQ(list.quads().size(), 1u);
  const UiQuad& quad = list.quads()[0];
  EXPECT_EQ(quad.kind, c.kind);
  EXPECT_EQ(quad.sprite, c.sprite);
  EXPECT_EQ(quad.path, c.path);
  EXPECT_EQ(quad.border, c.border);
  EXPECT_EQ(quad.borderScale, (Vec2{2, 2}));
  EXPECT_EQ(quad.fill, c.fill);
  EXPECT_EQ(quad.fillAmount, c.fillAmount);
}

// Four different values, so two sides mixed up would fail the comparison.
constexpr SpriteBorder kFrameBorder{3, 4, 5, 6};

INSTANTIATE_TEST_SUITE_P(
    Images, UiDrawListImageTest,
    ::testing::Values(
        ImageCase{"Plain", [](Image&) {}, UiQuadKind::Plain, "", "", {}, FillMethod::None, 1},
        ImageCase{"Sprite",
                  [](Image& i) { i.setSprite(framed({})); },
                  UiQuadKind::Sprite,
                  "Frame",
                  "Sprites/Frame.png",
                  {},
                  FillMethod::None,
                  1},
        ImageCase{"NineSlice", [](Image& i) { i.setSprite(framed(kFrameBorder)); },
                  UiQuadKind::Sprite, "Frame", "Sprites/Frame.png", kFrameBorder, FillMethod::None,
                  1},
        ImageCase{"FilledIsNotSliced",
                  [](Image& i) {
                    // The sprite has a border, yet the quad must carry none: a fill turns slicing
                    // off.
                    i.setSprite(framed(kFrameBorder));
                    i.fillMethod = FillMethod::Radial360;
                    i.fillAmount = 0.25f;
                  },
                  UiQuadKind::Sprite,
                  "Frame",
                  "Sprites/Frame.png",
                  {},
                  FillMethod::Radial360,
                  0.25f},
        ImageCase{"FillAboveOne",
                  [](Image& i) {
                    i.fillMethod = FillMethod::Horizontal;
                    // Held to the range 0 to 1, so 1.5 arrives as 1.
                    i.fillAmount = 1.5f;
                  },
                  UiQuadKind::Plain,
                  "",
                  "",
                  {},
                  FillMethod::Horizontal,
                  1},
        ImageCase{"FillBelowZero",
                  [](Image& i) {
                    i.fillMethod = FillMethod::Vertical;
                    i.fillAmount = -1;
                  },
                  UiQuadKind::Plain,
                  "",
                  "",
                  {},
                  FillMethod::Vertical,
                  0},
        ImageCase{"FillNotANumber",
                  [](Image& i) {
                    i.fillMethod = FillMethod::Horizontal;
                    // NaN is neither below 0 nor above 1, so a plain two-sided clamp would let it
                    // through; it has to arrive as 0.
                    i.fillAmount = std::numeric_limits<float>::quiet_NaN();
                  },
                  UiQuadKind::Plain,
                  "",
                  "",
                  {},
                  FillMethod::Horizontal,
                  0},
        ImageCase{"PictureWinsOverTheSprite",
                  [](Image& i) {
                    // Set so that its name, path and border could leak through; only the picture's
                    // name may reach the quad.
                    i.setSprite(framed(kFrameBorder));
                    i.picture = "map";
                  },
                  UiQuadKind::Picture,
                  "map",
                  "",
                  {},
                  FillMethod::None,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiDrawListTest, AReusedQuadForgetsWhatItShowedBefore) {
  TestHost host;
  GameObject* canvas = makeCanvas("Canvas", 0);
  auto* image = box("Image", canvas, {0, 0, 10, 10})->gameObject().addComponent<Image>();
  image->setSprite(framed(kFrameBorder));
  UiDrawListBuilder builder;
  // Leaves a kind, a path and a border in the quad that the next build has to clear.
  builder.build();
  image->setSprite(nullptr);
  const UiQuad& quad = builder.build().quads()[0];
  EXPECT_EQ(quad.kind, UiQuadKind::Plain);
  EXPECT_EQ(quad.path, "");
  EXPECT_EQ(quad.border, SpriteBorder{});
}

TEST(UiDrawListTest, ACanvasGroupFadesWhatLiesUnderItAndHidesWhatItFadesOut) {
  TestHost host;
  GameObject* canvas = makeCanvas("Dialogs", 0);
  GameObject* window = &picture("Window", canvas, {100, 100, 400, 300})->gameObject();
  auto* fade = window->addComponent<CanvasGroup>();
  fade->alpha = 0.5f;
  GameObject* inner = &box("Inner", window, {10, 10, 100, 100})->gameObject();
  inner->addComponent<CanvasGroup>()->alpha = 0.5f;
  Image* icon = picture("Icon", inner, {0, 0, 50, 50});
  icon->setColor({1, 1, 1, 0.8f});
  auto* caption = box("Caption", inner, {0, 60, 100, 30})->gameObject().addComponent<Text>();
  caption->setText("OK");
  picture("Beside", canvas, {600, 100, 50, 50});
  host.step();

  UiDrawListBuilder builder;
  const UiDrawList& list = builder.build();
  // An assertion, since the indices below depend on this order: Window, Icon and Beside are quads
  // 0 to 2, OK is text 0.
  ASSERT_THAT(drawn(list), ElementsAre("Window", "Icon", "OK", "Beside"));
  // A group fades the image on its own object too. Icon gets its own 0.8 times both groups, 0.8 *
  // 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(list.quads()[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.quads()[1].color.a, 0.8f * 0.25f) << "groups multiply down the tree";
  EXPECT_FLOAT_EQ(list.texts()[0].color.a, 0.25f);
  EXPECT_FLOAT_EQ(list.quads()[2].color.a, 1) << "a sibling is not faded";

  // At 0 the whole subtree is left out of the list instead of being drawn invisibly, Window
  // included.
  fade->alpha = 0;
  EXPECT_THAT(drawn(builder.build()), ElementsAre("Beside"));
  fade->setEnabled(false);
  EXPECT_THAT(drawn(builder.build()), ElementsAre("Window", "Icon", "OK", "Beside"));
}

TEST(UiDrawListTest, AButtonDarkensWhilePressedAndGreysWhileItCannotBePressed) {
  TestHost host;
  GameObject* canvas = makeCanvas("Menu", 0);
  Image* play = picture("Play", canvas, {100, 100, 200, 100});
  play->setColor({0.8f, 0.2f, 0.2f, 1});
  auto* button = play->gameObject().addComponent<Button>();
  host.step();
  UiDrawListBuilder builder;
  // Copied, not bound by reference, because later builds replace the list's entries.
  const Color normal = builder.build().quads()[0].color;
  EXPECT_EQ(normal, (Color{0.8f, 0.2f, 0.2f, 1}));

  // The queue takes y counted from the bottom: 1080 - 150 is 150 pixels from the top, inside
  // Play's 100 to 200.
  host.input().queuePointerDown(0, {200, 1080 - 150});
  // Created after the press is queued but before the step, which is early enough for it to handle
  // the press in that frame.
  GameObject::create("EventSystem")->addComponent<EventSystem>();
  host.step();
  const Color pressed = builder.build().quads()[0].color;
  EXPECT_LT(pressed.r, normal.r);
  EXPECT_FLOAT_EQ(pressed.r / normal.r, pressed.g / normal.g) << "darker, the same hue";
  host.input().queuePointerUp(0, {200, 1080 - 150});
  host.step();

  // The next build follows without a frame in between, so the tint must follow the button's state
  // at build time.
  button->setInteractable(false);
  const Color disabled = builder.build().quads()[0].color;
  // Greying narrows the gap between the channels, which is 0.8 - 0.2 = 0.6 in the image's own
  // colour.
  EXPECT_LT(disabled.r - disabled.g, normal.r - normal.g) << "less saturated";
  EXPECT_EQ(disabled.a, 1);
  EXPECT_EQ(play->color(), (Color{0.8f, 0.2f, 0.2f, 1})) << "the image's own colour is kept";
}

}  // namespace
}  // namespace orb::test

namespace orb::test {
namespace {

// Which copy of a sprite a quad asks for, by how dense it shows on screen.
struct ScaleCase {
  const char* name;
  Vec2 screen;
  PixelRect rect;  // canvas units
  SpriteBorder border;
  float borderMultiplier;
  // The expected copy: the smallest whole number of texels per sprite pixel that covers the screen
  // pixels, at most 3.
  int scale;
  friend void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }
};

class UiDrawListScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(UiDrawListScaleTest, AQuadAsksForTheFewestTexelsThatCoverTheScreen) {
  const ScaleCase& c = GetParam();
  TestHost host;
  ScopedScreen screen(c.screen);
  GameObject* canvas = makeCanvas("Canvas", 0);
  auto* image = box("Image", canvas, c.rect)->gameObject().addComponent<Image>();
  image->setSprite(
      std::make_shared<const Sprite>(Sprite{"Pic", "Sprites/Pic.png", 50, 50, c.border}));
  image->borderMultiplier = c.borderMultiplier;

  UiDrawListBuilder builder;
  const UiQuad& quad = builder.build().quads()[0];
  EXPECT_EQ(quad.scale, c.scale);
  const float canvasScale = c.screen.y / 1080;
  EXPECT_FLOAT_EQ(quad.borderScale.x, canvasScale * c.borderMultiplier);
}

// The density is canvas scale times stretch, rounded up and held to 1 to 3: 100 units from 50
// pixels give 2, 50 units at scale 2 give 2, and 4 * 2 = 8 is held to 3. With a border the stretch
// of 600 / 50 = 12 is ignored and the multiplier counts instead, so 1 stays 1 and 2.5 becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiDrawListScaleTest,
    ::testing::Values(
        // A 50-pixel picture over 50 units of a 720-high screen: fewer pixels than texels.
        ScaleCase{"SmallScreen", {1280, 720}, {0, 0, 50, 50}, {}, 1, 1},
        ScaleCase{"StretchedPictureNeedsMore", {1920, 1080}, {0, 0, 100, 50}, {}, 1, 2},
        ScaleCase{"DenseScreen", {3840, 2160}, {0, 0, 50, 50}, {}, 1, 2},
        ScaleCase{"NeverPastTheDensest", {7680, 4320}, {0, 0, 100, 100}, {}, 1, 3},
        // Sliced, the corners decide however far the middle stretches.
        ScaleCase{"SlicedByItsCorners", {1920, 1080}, {0, 0, 600, 600}, {8, 8, 8, 8}, 1, 1},
        ScaleCase{"ThickerBorderIsDenser", {1920, 1080}, {0, 0, 600, 600}, {8, 8, 8, 8}, 2.5f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiDrawListTest, APressedButtonShowsItsPressedPictureUndarkened) {
  TestHost host;
  GameObject* canvas = makeCanvas("Canvas", 0);
  Image* image = picture("up", canvas, {100, 100, 200, 100});
  auto* button = image->gameObject().addComponent<Button>();
  // A pressed sprite replaces the darkening: while held, the quad shows it in the image's plain
  // white.
  button->setPressedSprite(sprite("down", 10, 10));
  host.step();
  UiDrawListBuilder builder;
  EXPECT_EQ(builder.build().quads()[0].sprite, "up");

  host.input().queuePointerDown(0, {200, 1080 - 150});
  GameObject::create("EventSystem")->addComponent<EventSystem>();
  host.step();
  const UiQuad& pressed = builder.build().quads()[0];
  EXPECT_EQ(pressed.sprite, "down");
  EXPECT_EQ(pressed.color, Color::white());
}

}  // namespace
}  // namespace orb::test
