/*
 * Follows windows through the controller's stack: what each show option does to the window already
 * in front, and what comes back when the front one closes. Tests open windows through the fixture,
 * let the opening settle, then close them by button, back key or controller call and step frames
 * until the closing animation has run out. Windows are held by Ref, which reads as empty once the
 * object is destroyed, so an expectation of false on a Ref means the window is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Object.h"
#include "tests/ui/DialogFixture.h"
#include "ui/OkDialog.h"
#include "ui/YesNoDialog.h"

namespace orb::test {
namespace {

using DialogStackTest = DialogTest;

TEST_F(DialogStackTest, AYesNoWindowWithTheDefaultOptionIsDestroyedUnshownWhileAnotherIsCurrent) {
  Ref<Dialog> first = open(DialogType::Ok);
  settle();
  const std::size_t objects = host.world().objectCount();

  // Two windows are made here, one by each call. ShowDialog refuses both because one is current,
  // and destruction takes effect only after a frame, which is why the second can still be
  // inspected below.
  controller->ShowYesNoDialog("Quit?", "Sure?", {}, {});
  Ref<Dialog> second = open(DialogType::YesNo);
  EXPECT_FALSE(second->isShowing);
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_EQ(controller->current.get(), first.get());
  EXPECT_EQ(stackSize(), 1u);
  EXPECT_EQ(opened, 1);

  frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(host.world().objectCount(), objects);
  EXPECT_TRUE(first->isShowing);
}

TEST_F(DialogStackTest, StackHidesTheCurrentWindowAndClosingTheNewOneBringsItBack) {
  Ref<Dialog> under = open(DialogType::Ok);
  settle();
  Ref<YesNoDialog> over = open<YesNoDialog>(DialogType::YesNo, DialogShow::STACK);

  EXPECT_FALSE(under->gameObject().activeSelf());
  EXPECT_FALSE(under->isShowing);
  EXPECT_EQ(controller->current.get(), over.get());
  EXPECT_EQ(stackSize(), 2u);

  settle();
  button(*over, "No").click();
  frames(kAnimationFrames);
  EXPECT_FALSE(over);
  EXPECT_EQ(controller->current.get(), under.get());
  EXPECT_TRUE(under->gameObject().activeSelf());
  EXPECT_TRUE(under->isShowing);
  EXPECT_EQ(stackSize(), 1u);
  // Brought back, not subscribed a second time: one close is still heard once.
  EXPECT_EQ(under->onDialogClosed.size(), 1u);
  EXPECT_EQ(allClosed, 0);
  // The count covers under, over, and under again, because bringing a window back passes through
  // ShowDialog as well.
  EXPECT_EQ(opened, 3);

  // The returning window starts from Idle and plays its opening animation again, so it needs time
  // to reach Showed.
  settle();
  EXPECT_EQ(state(*under), Dialog::kShowed);
  controller->CloseCurrentDialog();
  frames(kAnimationFrames);
  EXPECT_FALSE(under);
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_EQ(stackSize(), 0u);
  EXPECT_EQ(allClosed, 1);
}

TEST_F(DialogStackTest, ReplaceClosesTheCurrentWindowAndLeavesOnlyTheNewOneOnTheStack) {
  Ref<Dialog> old = open(DialogType::Ok);
  settle();
  Ref<Dialog> fresh = open(DialogType::YesNo, DialogShow::REPLACE_CURRENT);

  EXPECT_FALSE(old->isShowing);
  EXPECT_EQ(controller->current.get(), fresh.get());
  frames(1);
  EXPECT_EQ(state(*old), "Hide");

  // When the old window's closing ends it is no longer current, so its closed event is ignored;
  // its entry leaves the stack when it is destroyed, taking the stack from old and fresh to fresh
  // alone.
  frames(kAnimationFrames);
  EXPECT_FALSE(old);
  EXPECT_EQ(controller->current.get(), fresh.get());
  ASSERT_EQ(stackSize(), 1u);
  EXPECT_EQ(controller->dialogs.back().get(), fresh.get());
  EXPECT_TRUE(fresh->isShowing);
  EXPECT_EQ(allClosed, 0);
}

TEST_F(DialogStackTest, OverCurrentKeepsTheWindowUnderneathVisibleAndInFrontAgainAfterwards) {
  Ref<Dialog> under = open(DialogType::YesNo);
  settle();
  Ref<OkDialog> over = open<OkDialog>(DialogType::Ok, DialogShow::OVER_CURRENT);

  EXPECT_TRUE(under->gameObject().activeSelf());
  EXPECT_TRUE(under->isShowing);
  EXPECT_EQ(controller->current.get(), over.get());
  EXPECT_EQ(stackSize(), 2u);

  settle();
  button(*over, "Ok").click();
  frames(kAnimationFrames);
  EXPECT_FALSE(over);
  EXPECT_EQ(controller->current.get(), under.get());
  // Show runs again on the window underneath, but its animator rests in Showed and not Idle, so no
  // second opening animation starts.
  EXPECT_EQ(state(*under), Dialog::kShowed);
  EXPECT_TRUE(under->isShowing);

  controller->CloseCurrentDialog();
  frames(kAnimationFrames);
  EXPECT_FALSE(under);
  EXPECT_EQ(allClosed, 1);
}

TEST_F(DialogStackTest, TheBackKeyPressedTwiceDuringTheClosingAnimationClosesTheWindowOnce) {
  Ref<Dialog> window = open(DialogType::Ok);
  ClosingLog log;
  log.listenTo(*window);
  settle();

  pressBack();
  frames(1);
  pressBack();
  EXPECT_FALSE(window->isShowing);
  EXPECT_EQ(state(*window), "Hide") << "the second press must not replay the closing";
  // This stops one frame short of the end set by the first press. A shortened closing would fail
  // on the next line, a restarted one after the last frame.
  frames(kAnimationFrames - 3);
  ASSERT_TRUE(window) << "the second press must not restart or shorten the closing";
  frames(1);

  EXPECT_FALSE(window);
  EXPECT_EQ(std::ranges::count(log.heard, "completed"), 1);
  EXPECT_EQ(allClosed, 1);
  EXPECT_FALSE(controller->IsDialogShowing());
  frames(kAnimationFrames);
  EXPECT_EQ(allClosed, 1);
}

TEST_F(DialogStackTest, TheBackKeyClosesTheTopWindowAndTheHiddenOneReturns) {
  Ref<Dialog> under = open(DialogType::Ok);
  settle();
  Ref<Dialog> over = open(DialogType::YesNo, DialogShow::STACK);
  settle();

  // Only the top window reacts: the hidden one has isShowing false, so Close would do nothing on
  // it.
  pressBack();
  frames(kAnimationFrames);
  EXPECT_FALSE(over);
  EXPECT_EQ(controller->current.get(), under.get());
  EXPECT_TRUE(under->isShowing);
}

// Expected stack size and number of listeners on the window's closed event after it is shown with
// `option`.
struct NoneCurrentCase {
  DialogShow option;
  std::size_t pushed;
  std::size_t subscriptions;
};

class DialogWithNoneCurrentTest : public DialogTest,
                                  public ::testing::WithParamInterface<NoneCurrentCase> {};

TEST_P(DialogWithNoneCurrentTest, EveryOptionShowsTheWindowButShowPreviousNeitherPushesNorListens) {
  Ref<Dialog> window = open(DialogType::Ok, GetParam().option);

  EXPECT_TRUE(window->isShowing);
  EXPECT_EQ(controller->current.get(), window.get());
  EXPECT_EQ(stackSize(), GetParam().pushed);
  EXPECT_EQ(window->onDialogClosed.size(), GetParam().subscriptions);
  EXPECT_EQ(opened, 1);
}

INSTANTIATE_TEST_SUITE_P(Options, DialogWithNoneCurrentTest,
                         ::testing::Values(NoneCurrentCase{DialogShow::DONT_SHOW_IF_OTHERS_SHOWING,
                                                           1, 1},
                                           NoneCurrentCase{DialogShow::REPLACE_CURRENT, 1, 1},
                                           NoneCurrentCase{DialogShow::STACK, 1, 1},
                                           NoneCurrentCase{DialogShow::SHOW_PREVIOUS, 0, 0},
                                           NoneCurrentCase{DialogShow::OVER_CURRENT, 1, 1}));

TEST_F(DialogStackTest, CloseDialogClosesOnlyAWindowOfTheGivenKindInFront) {
  Ref<Dialog> window = open(DialogType::Ok);
  settle();
  EXPECT_TRUE(controller->IsDialogShowing(DialogType::Ok));
  EXPECT_FALSE(controller->IsDialogShowing(DialogType::YesNo));

  controller->CloseDialog(DialogType::YesNo);
  EXPECT_TRUE(window->isShowing);
  controller->CloseDialog(DialogType::Ok);
  EXPECT_FALSE(window->isShowing);
}

TEST_F(DialogStackTest, ALoadedSceneTakesItsWindowsAwayAndTheStackEmpties) {
  host.scenes().registerScene("Next", "Assets/Escenas/Next", [] {});
  open(DialogType::Ok);
  settle();
  open(DialogType::YesNo, DialogShow::STACK);
  settle();

  // The order in which the scene destroys the two windows does not matter. Only the closed event
  // of the current one empties `current` and reports all closed, and the hidden one's entry is
  // dropped without being shown again.
  host.loadScene("Next");
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_EQ(stackSize(), 0u);
  EXPECT_EQ(allClosed, 1);
  ASSERT_EQ(DialogController::instance.get(), controller);

  Ref<Dialog> again = open(DialogType::Ok);
  EXPECT_TRUE(again->isShowing);
  EXPECT_EQ(stackSize(), 1u);
}

}  // namespace
}  // namespace orb::test
