#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "houseads/ZeNuestraController.h"
#include "platform/core/Service.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/houseads/HouseAdsFixture.h"

namespace orb::test {
namespace {

// What a screen shows of the house-ad layout, in its pixels.
struct Layout {
  int bannerTop;
  int fullScreenTop;
  Vec2 buttonSize;
  Vec2 buttonPosition;
  float fontSize;
};

struct ScreenCase {
  const char* name;
  std::optional<Vec2> screen;  // none: no screen service
  Layout expected;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

// Installs `size` as the screen for as long as it lives, then puts back whatever was there; none
// installs nothing, leaving the test host without a screen.
class ScopedScreen {
 public:
  explicit ScopedScreen(std::optional<Vec2> size) : screen_(size.value_or(Vec2{1, 1})) {
    if (size) {
      installed_.emplace(screen_);
    }
  }

  ScreenFixed& screen() { return screen_; }

 private:
  ScreenFixed screen_;
  std::optional<ScopedService<Screen>> installed_;
};

class ZeNuestraControllerLayoutTest : public HouseAdsTest,
                                      public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The screen's pixels per unit of the adapter's canvas (1080 high); 1 without a screen.
  static float pixelsPerUnit() {
    const Screen* screen = Service<Screen>::tryGet();
    return screen == nullptr ? 1.0f : screen->scaleFrom({1920, 1080});
  }

  // Shows each format once and reads its layout off the pages, the buttons and the countdown.
  Layout measure() {
    controller->cargarBanner(0);
    const int bannerTop = page()->margins().top;
    controller->mostrarInter(0);
    const int fullScreenTop = page()->margins().top;
    nuestra->clickCerrarInter();
    controller->mostrarIncentivado(0);
    EXPECT_EQ(page()->margins().top, fullScreenTop) << "the rewarded page sits as the inter";
    const auto* inter = nuestra->botonCerrarInterstitial->getComponent<RectTransform>();
    const auto* rewarded = nuestra->botonCerrarIncentivado->getComponent<RectTransform>();
    EXPECT_EQ(inter->sizeDelta, rewarded->sizeDelta);
    EXPECT_EQ(inter->anchoredPosition, rewarded->anchoredPosition);
    const float scale = pixelsPerUnit();
    return {bannerTop, fullScreenTop, rewarded->sizeDelta * scale,
            rewarded->anchoredPosition * scale,
            static_cast<float>(nuestra->contadorIncentivadoTexto->fontSize()) * scale};
  }
};

TEST_P(ZeNuestraControllerLayoutTest, PagesAndCloseButtonsAreLaidOutInTheScreensPixels) {
  const ScreenCase& c = GetParam();
  ScopedScreen screen(c.screen);
  ASSERT_EQ(Service<Screen>::tryGet() != nullptr, c.screen.has_value());
  create();
  start("", 0);
  const Layout got = measure();
  EXPECT_EQ(got.bannerTop, c.expected.bannerTop);
  EXPECT_EQ(got.fullScreenTop, c.expected.fullScreenTop);
  EXPECT_FLOAT_EQ(got.buttonSize.x, c.expected.buttonSize.x);
  EXPECT_FLOAT_EQ(got.buttonSize.y, c.expected.buttonSize.y);
  EXPECT_FLOAT_EQ(got.buttonPosition.x, c.expected.buttonPosition.x);
  EXPECT_FLOAT_EQ(got.buttonPosition.y, c.expected.buttonPosition.y);
  // The font size is a whole number of canvas units, so it lands within a pixel.
  EXPECT_NEAR(got.fontSize, c.expected.fontSize, 0.5f);
}

// Side h/16, inset h/32, font h/60, full-screen top h/16 and banner top h * 0.93, for a screen
// h pixels high; a screen as high as the canvas's reference, or none, keeps the canvas's figures.
INSTANTIATE_TEST_SUITE_P(
    Screens, ZeNuestraControllerLayoutTest,
    ::testing::Values(
        ScreenCase{"NoScreenService", std::nullopt, {1004, 67, {67, 67}, {33, -33}, 18}},
        ScreenCase{"Landscape1920x1080", Vec2{1920, 1080}, {1004, 67, {67, 67}, {33, -33}, 18}},
        ScreenCase{"Portrait1080x1920", Vec2{1080, 1920}, {1785, 120, {120, 120}, {60, -60}, 32}},
        ScreenCase{"Phone1080x2400", Vec2{1080, 2400}, {2232, 150, {150, 150}, {75, -75}, 40}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

class ZeNuestraControllerRotationTest : public HouseAdsTest {};

TEST_F(ZeNuestraControllerRotationTest, EachPageIsLaidOutForTheScreenAsItIsWhenItShows) {
  ScopedScreen screen(Vec2{1080, 2400});
  create();
  start("", 0);
  controller->mostrarInter(0);
  EXPECT_EQ(page()->margins(), (WebViewMargins{0, 150, 0, 0}));
  screen.screen().resize({2400, 1080});
  nuestra->mostrarInterstitial(0);
  EXPECT_EQ(page()->margins(), (WebViewMargins{0, 67, 0, 0}));
  const float side = nuestra->botonCerrarInterstitial->getComponent<RectTransform>()->sizeDelta.x;
  EXPECT_FLOAT_EQ(side, 67) << "1080 high: one pixel per canvas unit";
  controller->cargarBanner(0);
  EXPECT_EQ(page()->margins(), (WebViewMargins{0, 1004, 0, 0}));
}

}  // namespace
}  // namespace orb::test
