/*
 * Takes the yes/no, ok and rewarded-ad windows through opening, use and closing. A test shows a
 * window through the controller, steps past the opening animation, then clicks a button, presses a
 * key or closes it, and follows the result: the handler runs and isShowing drops at once, the
 * hiding animation plays, the closing events are raised and the window is destroyed. Since that
 * destruction comes frames later, tests hold the window in a Ref, which turns false once the
 * object is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ads/ControladorIncentivado.h"
#include "platform/core/Math.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/ads/MediationFixture.h"
#include "tests/ui/DialogFixture.h"
#include "ui/IncenDialog.h"
#include "ui/OkDialog.h"
#include "ui/YesNoDialog.h"

namespace orb::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DialogKindsTest = DialogTest;

// A button to click and how many calls each handler should have had afterwards.
struct YesNoCase {
  std::string button;
  int yes;
  int no;
};

class YesNoButtonsTest : public DialogTest, public ::testing::WithParamInterface<YesNoCase> {};

TEST_P(YesNoButtonsTest, EachButtonRunsItsOwnHandlerOnceAndClosesTheWindow) {
  int yes = 0;
  int no = 0;
  controller->ShowYesNoDialog(
      "Quit?", "The level is lost.", [&yes] { ++yes; }, [&no] { ++no; });
  Ref<Dialog> window = controller->current;
  settle();

  button(*window, GetParam().button).click();
  EXPECT_EQ(yes, GetParam().yes);
  EXPECT_EQ(no, GetParam().no);
  // The window stops showing within the click, but its object lives on until the 8 closing frames
  // have run.
  EXPECT_FALSE(window->isShowing);
  frames(kAnimationFrames);
  EXPECT_FALSE(window);
  EXPECT_EQ(allClosed, 1);
}

TEST_P(YesNoButtonsTest, EachButtonClosesAWindowWithoutHandlers) {
  // Both handlers are empty, so the click has nothing to call and must still close the window.
  controller->ShowYesNoDialog("Quit?", "The level is lost.", {}, {});
  Ref<Dialog> window = controller->current;
  settle();

  button(*window, GetParam().button).click();
  frames(kAnimationFrames);
  EXPECT_FALSE(window);
  EXPECT_EQ(allClosed, 1);
}

// Clicking "Yes" expects 1 yes call and 0 no calls, "No" the reverse. The test without handlers
// uses just the button name.
INSTANTIATE_TEST_SUITE_P(Buttons, YesNoButtonsTest,
                         ::testing::Values(YesNoCase{"Yes", 1, 0}, YesNoCase{"No", 0, 1}));

TEST_F(DialogKindsTest, EnterPressesTheMainButtonOfAShowingWindowOnce) {
  int yes = 0;
  int no = 0;
  controller->ShowYesNoDialog(
      "Quit?", "The level is lost.", [&yes] { ++yes; }, [&no] { ++no; });
  Ref<Dialog> window = controller->current;
  settle();
  host.input().queueKeyDown(Key::Return);
  host.input().queueKeyUp(Key::Return);
  frames(1);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  host.input().queueKeyDown(Key::Return);  // the window is closing: once is all
  frames(kAnimationFrames);
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(window);
  // Releases the key so that the press for the ok window below is a new one.
  host.input().queueKeyUp(Key::Return);

  int ok = 0;
  controller->ShowOkDialog("Saved", "Your progress is saved.", [&ok] { ++ok; });
  settle();
  host.input().queueKeyDown(Key::Return);
  frames(1);
  EXPECT_EQ(ok, 1);
}

TEST_F(DialogKindsTest, TheWindowGrowsAndFadesInAsItOpensAndBackOutAsItCloses) {
  controller->ShowYesNoDialog("Quit?", "The level is lost.", {}, {});
  Ref<Dialog> window = controller->current;
  const auto* fade = window->getComponent<CanvasGroup>();
  ASSERT_NE(fade, nullptr);
  Transform& box = *window->transform().find("Box");
  // Two frames fall inside the 8-frame opening, so scale and alpha are caught on the way up, to be
  // compared with later values.
  frames(2);
  const float openingScale = box.localScale().x;
  const float openingAlpha = fade->alpha;
  EXPECT_GT(openingAlpha, 0);
  EXPECT_LT(openingAlpha, 1);
  EXPECT_LT(openingScale, 1);
  frames(2);
  EXPECT_GT(fade->alpha, openingAlpha) << "it keeps fading in";
  EXPECT_GT(box.localScale().x, openingScale);
  settle();
  EXPECT_EQ(fade->alpha, 1);
  EXPECT_EQ(box.localScale().x, 1);

  button(*window, "No").click();
  // Half of the closing: the window is already fading but not yet destroyed, so its parts can
  // still be read.
  frames(kAnimationFrames / 2);
  EXPECT_LT(fade->alpha, 1) << "closing fades it out";
  EXPECT_LT(box.localScale().x, 1);
}

TEST_F(DialogKindsTest, AYesNoWindowShowsItsTitleMessageAndCaptionsOfTheDeviceLanguage) {
  host.setLanguage(SystemLanguage::Spanish);
  controller->ShowYesNoDialog("¿Salir?", "Se perderá el nivel.", {}, {});
  // Read without stepping a frame: the texts and captions are in place when ShowYesNoDialog
  // returns.
  Dialog& window = *controller->current;

  EXPECT_EQ(window.dialogType, DialogType::YesNo);
  EXPECT_EQ(label(window.title), "¿Salir?");
  EXPECT_EQ(label(window.message), "Se perderá el nivel.");
  EXPECT_EQ(caption(window, "Yes"), "SI");
  EXPECT_EQ(caption(window, "No"), "NO");
}

TEST_F(DialogKindsTest, TheOkButtonRunsItsHandlerAndClosesTheNotice) {
  int ok = 0;
  controller->ShowOkDialog("Saved", "Your progress is safe.", [&ok] { ++ok; });
  Ref<Dialog> window = controller->current;
  ASSERT_TRUE(window);
  EXPECT_EQ(window->dialogType, DialogType::Ok);
  EXPECT_EQ(label(window->message), "Your progress is safe.");
  settle();

  button(*window, "Ok").click();
  EXPECT_EQ(ok, 1);
  frames(kAnimationFrames);
  EXPECT_FALSE(window);
}

TEST_F(DialogKindsTest, AHandlerMayOpenTheNextDialogOverTheOneItCloses) {
  controller->ShowOkDialog("First", "", [this] {
    // Runs inside the click on the first window, which is still on screen, so the two windows
    // overlap while the first one hides.
    controller->ShowOkDialog("Second", "", {}, DialogShow::OVER_CURRENT);
  });
  Ref<Dialog> first = controller->current;
  settle();

  button(*first, "Ok").click();
  Ref<Dialog> second = controller->current;
  EXPECT_NE(second.get(), first.get());
  frames(kAnimationFrames);
  EXPECT_FALSE(first);
  // The end of the first window's closing must take out that window alone: the second stays
  // current and is the one entry left on the stack.
  EXPECT_EQ(controller->current.get(), second.get());
  EXPECT_EQ(stackSize(), 1u);
}

TEST_F(DialogKindsTest, OpeningPlaysFromIdleThroughTheShowTriggerToShowed) {
  Ref<Dialog> window = open(DialogType::Ok);
  // No frame has run yet, so the trigger is set but the animator has not acted on it. The first
  // frame enters "Show" and 8 more reach the showed state, 9 in all, which is why settle() steps
  // 10.
  EXPECT_EQ(state(*window), Dialog::kIdle);
  EXPECT_TRUE(window->anim->isTriggerSet(Dialog::kShowTrigger));
  EXPECT_TRUE(window->isShowing);

  frames(1);
  EXPECT_EQ(state(*window), "Show");
  frames(kAnimationFrames);
  EXPECT_EQ(state(*window), Dialog::kShowed);
}

TEST_F(DialogKindsTest, ClosingDuringTheOpeningJumpsToShowedAndThenPlaysTheHiding) {
  Ref<Dialog> window = open(DialogType::Ok);
  // One frame to enter "Show" and one inside it, so the close arrives in the middle of the
  // opening.
  frames(2);
  ASSERT_EQ(state(*window), "Show");

  controller->CloseCurrentDialog();
  // The jump happens within the close call; the hide trigger then waits for the next frame to
  // start "Hide".
  EXPECT_EQ(state(*window), Dialog::kShowed);
  EXPECT_TRUE(window->anim->isTriggerSet(Dialog::kHideTrigger));
  frames(1);
  EXPECT_EQ(state(*window), "Hide");
}

TEST_F(DialogKindsTest, AWindowWithoutAnAnimatorNeverShowsAndCannotBeClosed) {
  // Replaces the ok template with a window that has no animator. Showing it activates the object
  // and makes it current, but isShowing stays false.
  controller->SetTemplate(DialogType::Ok, [] {
    return GameObject::create("Bare", Activation::Inactive)->addComponent<OkDialog>();
  });
  Ref<Dialog> window = open(DialogType::Ok);

  EXPECT_TRUE(window->gameObject().activeSelf());
  EXPECT_FALSE(window->isShowing);
  EXPECT_EQ(controller->current.get(), window.get());
  // Neither a direct close nor Escape removes a window that never counted as showing, even after
  // the frames a closing would take.
  controller->CloseCurrentDialog();
  pressBack();
  frames(kAnimationFrames);
  EXPECT_TRUE(window);
}

TEST_F(DialogKindsTest, AWindowWhoseAnimatorIsNotInIdleIsNotShowing) {
  Ref<Dialog> window = controller->GetDialog(DialogType::Ok);
  window->gameObject().setActive(true);
  // Moves the animator out of idle by hand, so ShowDialog finds it elsewhere and sets neither
  // isShowing nor the show trigger.
  window->anim->play(Dialog::kShowed);
  controller->ShowDialog(window.get(), DialogShow::STACK);

  EXPECT_FALSE(window->isShowing);
  EXPECT_FALSE(window->anim->isTriggerSet(Dialog::kShowTrigger));
}

TEST_F(DialogKindsTest, AWindowWithoutAHidingAnimationClosesAtOnce) {
  Ref<Dialog> window = controller->GetDialog(DialogType::Ok);
  // With no animation to wait for, both closing events are raised inside CloseCurrentDialog,
  // before any frame. The object itself is gone one frame later.
  window->hidingAnimation.reset();
  ClosingLog log;
  log.listenTo(*window);
  controller->ShowDialog(window.get(), DialogShow::STACK);
  settle();

  controller->CloseCurrentDialog();
  EXPECT_THAT(log.heard, ElementsAre("closed", "completed"));
  EXPECT_THAT(log.windows, Each(window.get()));
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_EQ(allClosed, 1);
  frames(1);
  EXPECT_FALSE(window);
}

TEST_F(DialogKindsTest, TheClosedThenTheCompletionEventComeWhenTheClosingEndsAndClosedOnDestroy) {
  Ref<Dialog> window = open(DialogType::Ok);
  // Kept for comparing addresses after the Ref has emptied; it must not be dereferenced once the
  // window is destroyed.
  Dialog* raw = window.get();
  ClosingLog log;
  log.listenTo(*window);
  settle();

  controller->CloseCurrentDialog();
  // Seven of the 8 closing frames raise nothing. The eighth raises "closed" and "completed", and
  // the destruction that follows raises "closed" again, so a listener hears it twice while the
  // controller's all-closed notice comes once.
  frames(kAnimationFrames - 1);
  EXPECT_THAT(log.heard, IsEmpty());
  frames(1);
  EXPECT_FALSE(window);
  EXPECT_THAT(log.heard, ElementsAre("closed", "completed", "closed"));
  EXPECT_THAT(log.windows, Each(raw));
  EXPECT_EQ(allClosed, 1);
}

// A rewarded-ad offer over a mediation controller with one network and the rewarded relay.
class IncenDialogTest : public MediationTest {
 protected:
  IncenDialogTest() {
    host.setLanguage(SystemLanguage::English);
    crear({"Admob"}, [](PubliController& c) { c.ordenPorDefectoIncentivados = {"Admob"}; });
    GameObject::create("ControladorIncentivado")->addComponent<ControladorIncentivado>();
    arrancar();
    buildDialogObjects();
    controller = DialogController::instance.get();
  }

  // Opens the offer and steps 10 frames, past the opening, so its buttons can be used. The
  // reference dangles once the window has closed, so tests that run the closing check a separate
  // Ref.
  IncenDialog& offer() {
    controller->ShowIncenDialog("Map", "Watch a video to see the map?");
    auto* window = dynamic_cast<IncenDialog*>(controller->current.get());
    host.step(kAnimationFrames + 2, kDialogFrame);
    return *window;
  }

  DialogController* controller = nullptr;
};

TEST_F(IncenDialogTest, WithNoRewardedAdLoadedTheAcceptButtonIsDisabledAndHalfTransparent) {
  IncenDialog& window = offer();
  Ref<Dialog> ref = &window;

  EXPECT_FALSE(window.buttonYes->interactable());
  EXPECT_EQ(window.buttonYes->getComponent<Image>()->color(), (Color{1, 1, 1, 0.5f}));
  EXPECT_TRUE(window.buttonNo->interactable());
  EXPECT_EQ(window.textYes->text(), "YES");
  EXPECT_EQ(window.textNo->text(), "NO");
  // click() returns false on a disabled button, and the network gets no request.
  EXPECT_FALSE(window.buttonYes->click());
  EXPECT_THAT(red(0).incentivados, IsEmpty());

  window.buttonNo->click();
  host.step(kAnimationFrames, kDialogFrame);
  EXPECT_FALSE(ref);
  EXPECT_THAT(red(0).incentivados, IsEmpty());
}

TEST_F(IncenDialogTest, EnterDoesNotAcceptWhileTheAcceptButtonIsDisabled) {
  IncenDialog& window = offer();
  Ref<Dialog> ref = &window;
  host.input().queueKeyDown(Key::Return);
  host.step(1, kDialogFrame);
  EXPECT_TRUE(window.isShowing);
  EXPECT_THAT(red(0).incentivados, IsEmpty());

  // The ad is reported after the window opened, and the test enables the button itself to show
  // that Enter then accepts.
  controlador->IncentivadoCargado("Admob");
  window.buttonYes->setInteractable(true);
  // Release and press are queued for the same frame, making a second press of a key that was still
  // held.
  host.input().queueKeyUp(Key::Return);
  host.input().queueKeyDown(Key::Return);
  host.step(1, kDialogFrame);
  EXPECT_THAT(red(0).incentivados, ElementsAre(0));
}

TEST_F(IncenDialogTest, WithARewardedAdLoadedAcceptingAsksForPlacementZeroAndCloses) {
  // Reported before the offer opens, so the window finds one loaded ad and starts with its accept
  // button enabled.
  controlador->IncentivadoCargado("Admob");
  ASSERT_EQ(ControladorIncentivado::_Instance->incentivados_cargados, 1);
  IncenDialog& window = offer();
  Ref<Dialog> ref = &window;

  EXPECT_TRUE(window.buttonYes->interactable());
  EXPECT_EQ(window.buttonYes->getComponent<Image>()->color(), Color::white());
  window.buttonYes->click();
  // One request in the list, for placement 0; a second request would fail the match.
  EXPECT_THAT(red(0).incentivados, ElementsAre(0));
  EXPECT_FALSE(window.isShowing);
  host.step(kAnimationFrames, kDialogFrame);
  EXPECT_FALSE(ref);
}

TEST_F(IncenDialogTest, TheAcceptCaptionIsSpanishOnASpanishDevice) {
  host.setLanguage(SystemLanguage::Spanish);
  IncenDialog& window = offer();
  EXPECT_EQ(window.textYes->text(), "SI");
  EXPECT_EQ(window.textNo->text(), "NO");
}

TEST(IncenDialogAloneTest, WithoutAMediationControllerAcceptingOnlyLogsAndCloses) {
  TestHost host;
  ControladorIncentivado* relay =
      GameObject::create("Relay", Activation::Inactive)->addComponent<ControladorIncentivado>();
  relay->incentivados_cargados = 1;
  // Set by hand with one ad counted as loaded, so the accept button is enabled although no
  // mediation controller exists to show the ad.
  ControladorIncentivado::_Instance = relay;
  buildDialogObjects();
  DialogController::instance->ShowIncenDialog("Map", "");
  Ref<Dialog> window = DialogController::instance->current;
  auto& offer = dynamic_cast<IncenDialog&>(*window);
  host.step(kAnimationFrames + 2, kDialogFrame);

  // A true result proves that the button was enabled and the click reached the accept path, which
  // logs the message and still closes the window.
  ASSERT_TRUE(offer.buttonYes->click());
  EXPECT_TRUE(Log::contains("IncenDialog: no PubliController to show the rewarded ad"));
  host.step(kAnimationFrames, kDialogFrame);
  EXPECT_FALSE(window);
}

}  // namespace
}  // namespace orb::test
