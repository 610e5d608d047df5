/*
 * Times the two kinds of toast frame by frame: one fades a bare text in and out in black, the
 * other a box and its text together in white. With a step of 1/32 s the fades and the hold end on
 * whole frames, so alphas can be compared at exact points. Each toast runs as its own scheduled
 * task, and the scheduler's count shows when the last one is done.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"
#include "ui/toastDialogMessage.h"
#include "ui/toastMessage.h"

namespace {

// A frame time that adds up exactly: 16 frames are one fade, 64 frames the standard hold.
constexpr double kFrame = 1.0 / 32;

class ToastMessageTest : public ::testing::Test {
 protected:
  ToastMessageTest() {
    orb::GameObject* canvas = orb::GameObject::create("Canvas");
    toast = canvas->addComponent<toastMessage>();
    text = orb::GameObject::create("Message", orb::Activation::Active, &canvas->transform())
               ->addComponent<orb::Text>();
    // Switched off first, so the tests can tell that showToast turns it on.
    text->setEnabled(false);
    toast->txt = text;
  }

  void frames(int n) { host.step(n, kFrame); }

  orb::test::TestHost host;
  toastMessage* toast = nullptr;
  orb::Text* text = nullptr;
};

TEST_F(ToastMessageTest, FadesInBlackHoldsTwoSecondsFadesOutThenHidesAndTurnsWhite) {
  toast->showToast("Thanks!");
  EXPECT_EQ(text->text(), "Thanks!");
  EXPECT_TRUE(text->enabled());
  EXPECT_EQ(text->color(), orb::Color::black().withAlpha(0));

  // Halfway through the fade: 8 of 16 frames give an alpha of 0.5.
  frames(8);
  EXPECT_FLOAT_EQ(text->color().a, 0.5f);
  frames(8);  // 0.5 s
  EXPECT_EQ(text->color(), orb::Color::black());
  frames(64);  // 2.5 s: the whole hold
  EXPECT_EQ(text->color(), orb::Color::black());
  EXPECT_TRUE(text->visible());
  frames(1);
  EXPECT_LT(text->color().a, 1.0f);
  frames(15);  // 3.0 s
  EXPECT_EQ(text->color(), orb::Color::black().withAlpha(0));
  EXPECT_TRUE(text->enabled());

  // Alpha reached 0 on frame 96 (16 + 64 + 16); hiding the text and restoring white take one frame
  // more.
  frames(1);
  EXPECT_FALSE(text->enabled());
  EXPECT_EQ(text->color(), orb::Color::white());
  EXPECT_EQ(host.host().scheduler().count(), 0u);
}

TEST_F(ToastMessageTest, AHoldOfGivenSecondsLastsThatLong) {
  toast->showToast("Saved", 1);
  frames(16 + 32 + 16);
  EXPECT_EQ(text->color().a, 0.0f);
  EXPECT_TRUE(text->enabled());
  frames(1);
  EXPECT_FALSE(text->enabled());
}

TEST_F(ToastMessageTest, AToastStartedWhileTimeIsStoppedWaitsAtAlphaZero) {
  frames(3);
  orb::Time::setTimeScale(0);
  frames(1);
  toast->showToast("Paused");
  // No scaled time passes, so 100 frames do not move the fade; the text is enabled but, at alpha
  // 0, not visible.
  frames(100);
  EXPECT_TRUE(text->enabled());
  EXPECT_EQ(text->color().a, 0.0f);
  EXPECT_FALSE(text->visible());

  orb::Time::setTimeScale(1);
  frames(16);
  EXPECT_EQ(text->color(), orb::Color::black());
}

// The toasts share one text and do not cancel each other. The first ends at frame 97 (32 + 65) and
// switches the text off; the second, begun at frame 32, runs on unseen and is over by frame 128.
TEST_F(ToastMessageTest, TheOlderOfTwoToastsHidesTheTextWhileTheNewerStillHolds) {
  toast->showToast("first");
  frames(32);
  toast->showToast("second");
  EXPECT_EQ(text->text(), "second");
  frames(65);  // the first toast's end, 97 frames after it began
  EXPECT_FALSE(text->enabled());
  EXPECT_EQ(text->text(), "second");
  EXPECT_EQ(host.host().scheduler().count(), 1u);
  frames(31);  // the second toast's end
  EXPECT_FALSE(text->enabled());
  EXPECT_EQ(text->color(), orb::Color::white());
  EXPECT_EQ(host.host().scheduler().count(), 0u);
}

class ToastDialogMessageTest : public ::testing::Test {
 protected:
  ToastDialogMessageTest() {
    orb::GameObject* canvas = orb::GameObject::create("Canvas");
    // The component sits on the canvas and not in the box, so closing the box does not deactivate
    // it.
    toast = canvas->addComponent<toastDialogMessage>();
    box = orb::GameObject::create("Box", orb::Activation::Inactive, &canvas->transform());
    background = box->addComponent<orb::Image>();
    text = orb::GameObject::create("Message", orb::Activation::Active, &box->transform())
               ->addComponent<orb::Text>();
    toast->dialog = box;
    toast->image = background;
    toast->txt = text;
  }

  void frames(int n) { host.step(n, kFrame); }

  orb::test::TestHost host;
  toastDialogMessage* toast = nullptr;
  orb::GameObject* box = nullptr;
  orb::Image* background = nullptr;
  orb::Text* text = nullptr;
};

TEST_F(ToastDialogMessageTest, TheBoxAndItsTextFadeTogetherInWhiteAndTheBoxCloses) {
  toast->showToast("Link copied");
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(text->text(), "Link copied");
  EXPECT_EQ(background->color(), orb::Color::white().withAlpha(0));

  frames(4);
  EXPECT_FLOAT_EQ(background->color().a, 0.25f);
  EXPECT_EQ(text->color(), background->color());
  frames(12);
  EXPECT_EQ(background->color(), orb::Color::white());
  EXPECT_EQ(text->color(), orb::Color::white());
  // The whole hold of 64 frames plus half of the fade out, which leaves alpha at 0.5.
  frames(64 + 8);
  EXPECT_FLOAT_EQ(background->color().a, 0.5f);
  EXPECT_EQ(text->color(), background->color());
  frames(8);
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(background->color().a, 0.0f);

  frames(1);  // just over 3 s
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(text->color(), orb::Color::white());
}

TEST_F(ToastDialogMessageTest, TheOlderOfTwoToastsClosesTheBoxWhileTheNewerStillHolds) {
  toast->showToast("first");
  frames(40);
  toast->showToast("second");
  // 40 + 57 = 97 frames, the end of the first toast, which closes the box under the second.
  frames(57);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(text->text(), "second");
  frames(40);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(host.host().scheduler().count(), 0u);
}

}  // namespace
