/*
 * Builds a tree of widgets once, then polls the two SDKs in lateUpdate and brings the widgets in
 * line with what they report. A change of full-screen ad goes through showFullScreen, which
 * restarts the countdown; updateCloseButton and showBanner return early when nothing they track
 * has changed. Input goes the other way, from the button listeners to the SDKs, and its effect is
 * drawn at a later lateUpdate. create has to set the closing mode before it activates the root,
 * because awake reads it.
 */
#include "platform/sdk/ui/TestAdOverlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/assets/Resources.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/sdk/FirstAdSdkStandIn.h"
#include "platform/sdk/FirstSdkBannerStandIn.h"
#include "platform/sdk/SecondAdSdkStandIn.h"
#include "platform/sdk/SimulatedAd.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace orb {
namespace {

constexpr const char* kFirstSdk = "First ad SDK";
constexpr const char* kSecondSdk = "Second ad SDK";
constexpr const char* kCross = "\xE2\x9C\x95";  // ✕
constexpr Color kBackdrop{0.07f, 0.08f, 0.11f, 1};
constexpr Color kBadge{0.98f, 0.80f, 0.20f, 1};
constexpr Color kPaper{0.96f, 0.96f, 0.94f, 1};
constexpr Color kDim{0.70f, 0.72f, 0.78f, 1};
constexpr Color kInk{0.10f, 0.10f, 0.12f, 1};
constexpr float kCloseSide = 120;
constexpr float kEdge = 24;

// A placement counts as rewarded when its name says so, as the SDKs' own names do ("rewarded",
// "rewardedVideo").
bool isRewarded(std::string_view kind) {
  std::string lower(kind);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("rewarded") != std::string::npos;
}

// Null when no Resources service is installed; plate hands that on to setSprite as it is.
std::shared_ptr<const Sprite> sprite(const char* name) {
  Resources* resources = Service<Resources>::tryGet();
  return resources != nullptr ? resources->loadSpriteByName(name) : nullptr;
}

// Reuses a RectTransform the object already has, so showBanner can call it again on a strip that
// create has placed.
RectTransform& place(GameObject* object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                     Vec2 size) {
  auto* rect = object->getComponent<RectTransform>();
  if (rect == nullptr) {
    rect = object->addComponent<RectTransform>();
  }
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return *rect;
}

GameObject* widget(const std::string& name, GameObject* parent,
                   Activation activation = Activation::Active) {
  return GameObject::create(name, activation, &parent->transform());
}

// A text in a band across its parent, `height` high, centred `anchorY` of the way up; a height
// of 0 fills the parent.
Text* label(const std::string& name, GameObject* parent, float anchorY, float height, int size,
            Color colour, std::string initial = {}) {
  GameObject* object = widget(name, parent);
  if (height > 0) {
    // The anchors span the parent's whole width, so the negative width trims it: 2 * 24 = 48 units
    // narrower, 24 at each side.
    place(object, {0, anchorY}, {1, anchorY}, {0.5f, 0.5f}, {}, {-2 * kEdge, height});
  } else {
    place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  }
  auto* text = object->addComponent<Text>();
  text->setText(std::move(initial));
  text->setFontSize(size);
  text->setColor(colour);
  // Texts take no pointer hits, so a tap on a caption reaches the button beneath it.
  text->raycastTarget = false;
  return text;
}

Image* plate(GameObject* object, Color colour, const char* spriteName = nullptr) {
  auto* image = object->addComponent<Image>();
  image->setColor(colour);
  if (spriteName != nullptr) {
    image->setSprite(sprite(spriteName));
  }
  return image;
}

}  // namespace

TestAdOverlay* TestAdOverlay::create(Closing closing) {
  GameObject* root = GameObject::create("TestAdOverlay", Activation::Inactive);
  root->addComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* overlay = root->addComponent<TestAdOverlay>();
  overlay->closing_ = closing;

  // First, so that a full-screen ad covers them.
  for (auto [strip, name] : {std::pair{&overlay->firstBanner_, "TestBannerFirst"},
                             std::pair{&overlay->secondBanner_, "TestBannerSecond"}}) {
    GameObject* object = widget(name, root, Activation::Inactive);
    // Only a placeholder: showBanner sets the real edge and size before it activates the strip.
    place(object, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {});
    plate(object, kPaper, "dialog_frame");
    strip->label = label(std::string(name) + "Text", object, 0.5f, 0, 24, kInk);
    strip->object = object;
  }
  overlay->firstBanner_.object->addComponent<Button>()->addListener(
      [overlay = Ref<TestAdOverlay>(overlay)] { overlay->clickFirstBanner(); });
  GameObject* screen = widget("TestAdScreen", root, Activation::Inactive);
  place(screen, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  plate(screen, kBackdrop);
  // The backdrop itself is the button for a tap on the ad. The badge and texts above it are not
  // raycast targets, so taps on them land here too, while the close button has a listener of its
  // own.
  screen->addComponent<Button>()->addListener(
      [overlay = Ref<TestAdOverlay>(overlay)] { overlay->clickAd(); });
  GameObject* badge = widget("TestAdBadge", screen);
  place(badge, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kEdge}, {420, 90});
  plate(badge, kBadge)->raycastTarget = false;
  label("TestAdBadgeText", badge, 0.5f, 0, 48, kInk, "TEST AD");
  overlay->format_ = label("TestAdFormat", screen, 0.6f, 110, 72, kPaper);
  overlay->source_ = label("TestAdSource", screen, 0.45f, 80, 36, kDim);
  overlay->outcome_ = label("TestAdOutcome", screen, 0.3f, 70, 34, kBadge);

  GameObject* close = widget("TestAdClose", screen);
  place(close, {1, 1}, {1, 1}, {1, 1}, {-kEdge, -kEdge}, {kCloseSide, kCloseSide});
  plate(close, kPaper, "button");
  auto* button = close->addComponent<Button>();
  button->addListener([overlay = Ref<TestAdOverlay>(overlay)] { overlay->closeAd(); });
  overlay->close_ = button;
  overlay->closeText_ = label("TestAdCloseText", close, 0.5f, 0, 56, kInk, kCross);
  overlay->screen_ = screen;

  dontDestroyOnLoad(root);
  // Last, once every widget exists: lateUpdate uses screen_, close_ and the strips without
  // checking them.
  root->setActive(true);
  return overlay;
}

void TestAdOverlay::awake() {
  first_ = dynamic_cast<FirstAdSdkStandIn*>(Service<FirstAdSdk>::tryGet());
  second_ = dynamic_cast<SecondAdSdkStandIn*>(Service<SecondAdSdk>::tryGet());
  setClosedByPlayer(closing_ == Closing::ByPlayer);
}

void TestAdOverlay::onDestroy() {
  // The SDKs outlive the overlay only in tests and at shutdown; they go back to closing ads alone.
  setClosedByPlayer(false);
}

// The pointers found in awake are not owned. Each is used here only while its service still
// returns that same object, so an SDK removed or replaced since then is left alone.
void TestAdOverlay::setClosedByPlayer(bool byPlayer) const {
  if (first_ != nullptr && Service<FirstAdSdk>::tryGet() == first_) {
    first_->setClosedByPlayer(byPlayer);
  }
  if (second_ != nullptr && Service<SecondAdSdk>::tryGet() == second_) {
    second_->setClosedByPlayer(byPlayer);
  }
}

// The first SDK wins when both have an ad on screen. closeAd and clickAd ask it first as well, so
// that they act on the ad drawn here. With no ad, the serial is 0, which is also the starting
// value of serial_.
TestAdOverlay::Shown TestAdOverlay::onScreen() const {
  if (first_ != nullptr && first_->adOnScreen() != nullptr) {
    return {first_->adOnScreen(), kFirstSdk, first_->adOnScreenSerial()};
  }
  if (second_ != nullptr && second_->adOnScreen() != nullptr) {
    return {second_->adOnScreen(), kSecondSdk, second_->adOnScreenSerial()};
  }
  return {};
}

void TestAdOverlay::lateUpdate() {
  const Shown shown = onScreen();
  // The serial catches one ad following another with no empty frame between them; the second test
  // catches any mismatch between having an ad and showing the screen.
  if (shown.serial != serial_ || (shown.ad != nullptr) != screen_->activeSelf()) {
    showFullScreen(shown);
  }
  if (shown.ad != nullptr) {
    updateCloseButton();
  }
  const FirstSdkBannerStandIn* banner =
      first_ != nullptr ? first_->newestBannerOnScreen() : nullptr;
  if (banner != nullptr) {
    showBanner(firstBanner_, &banner->unitId(), banner->position() == BannerPosition::TopCenter,
               banner->size().width, banner->size().height);
  } else {
    showBanner(firstBanner_, nullptr, false, 0, 0);
  }
  const std::string* placement = second_ != nullptr && second_->bannerOnScreen()
                                     ? &second_->bannerPlacementOnScreen()
                                     : nullptr;
  // This strip takes the standard size, whereas the first SDK's banner brings its own.
  const AdSize standard = AdSize::standardBanner();
  showBanner(secondBanner_, placement,
             second_ != nullptr && second_->bannerPosition() == BannerPosition::TopCenter,
             standard.width, standard.height);
}

void TestAdOverlay::showFullScreen(const Shown& shown) {
  serial_ = shown.serial;
  screen_->setActive(shown.ad != nullptr);
  if (shown.ad == nullptr) {
    return;
  }
  rewarded_ = isRewarded(shown.ad->kind());
  const AdBehaviour& behaviour = shown.ad->shownWith();
  // An interstitial gets 0 and can be closed at once. A rewarded ad with closeAfterSeconds 8 runs
  // for 8 seconds, and one with 0 runs for kRewardedSeconds, 5.
  length_ = !rewarded_                        ? 0
            : behaviour.closeAfterSeconds > 0 ? behaviour.closeAfterSeconds
                                              : kRewardedSeconds;
  // Unscaled time keeps the countdown running while the game's time scale is 0.
  shownAt_ = Time::unscaledTime();
  // secondsLeft does not return -1, so the next updateCloseButton sets the button and caption
  // afresh, even if the new ad starts at the number the last one showed.
  shownSeconds_ = -1;
  format_->setText(rewarded_ ? "Rewarded video" : "Interstitial");
  source_->setText(std::string(shown.sdk) + " \xC2\xB7 " + shown.ad->unit());
  outcome_->setText(rewarded_ ? "Ends as: " + std::string(toString(behaviour.outcome)) : "");
}

int TestAdOverlay::secondsLeft() const {
  // An inactive screen counts as 0 because length_ and shownAt_ keep the values of the last ad
  // after it has gone.
  if (!screen_ || !screen_->activeSelf() || !rewarded_) {
    return 0;
  }
  const double left = length_ - (Time::unscaledTime() - shownAt_);
  // Rounds up, so 4.2 shows as 5 and 0.3 as 1, and 0 appears only when the time is up. Taking off
  // 1e-9 first stops a floating-point excess such as 3.0000000001 from showing as 4.
  return left > 0 ? static_cast<int>(std::ceil(left - 1e-9)) : 0;
}

void TestAdOverlay::updateCloseButton() {
  const int left = secondsLeft();
  if (left == shownSeconds_) {
    return;
  }
  shownSeconds_ = left;
  close_->setInteractable(left == 0);
  closeText_->setText(left == 0 ? kCross : std::to_string(left));
}

bool TestAdOverlay::closeAd() {
  // Checked here as well as through the button's interactable state, since closeAd is public and
  // can be called without a press. An ad that lateUpdate has not drawn yet, with the screen still
  // inactive, is not closed either.
  if (!screen_->activeSelf() || secondsLeft() > 0) {
    return false;
  }
  if (first_ != nullptr && first_->adOnScreen() != nullptr) {
    return first_->closeShownAd();
  }
  return second_ != nullptr && second_->closeShownAd();
}

void TestAdOverlay::clickAd() {
  if (first_ != nullptr && first_->adOnScreen() != nullptr) {
    first_->clickShownAd();
  }
}

// A null `unit` hides the strip. Otherwise the strip is laid out again only if it was hidden or
// its unit or edge differs from what it shows.
void TestAdOverlay::showBanner(Strip& strip, const std::string* unit, bool top, int widthDp,
                               int heightDp) {
  if (unit == nullptr) {
    if (strip.object->activeSelf()) {
      strip.object->setActive(false);
      strip.unit.clear();
    }
    return;
  }
  if (strip.object->activeSelf() && strip.unit == *unit && strip.top == top) {
    return;
  }
  strip.unit = *unit;
  strip.top = top;
  // Used for both anchors and the pivot, so the strip lies flush against its edge and extends
  // inwards: at the top (1) it hangs down, at the bottom (0) it stands up.
  const float y = top ? 1.0f : 0.0f;
  // A banner of 320 by 50 dp, for example, becomes 640 by 100 canvas units.
  place(strip.object.get(), {0.5f, y}, {0.5f, y}, {0.5f, y}, {},
        {static_cast<float>(widthDp) * kUnitsPerDp, static_cast<float>(heightDp) * kUnitsPerDp});
  strip.label->setText("Test banner\n" + *unit);
  strip.object->setActive(true);
}

void TestAdOverlay::clickFirstBanner() {
  if (first_ != nullptr) {
    first_->clickBanners();
  }
}

}  // namespace orb
