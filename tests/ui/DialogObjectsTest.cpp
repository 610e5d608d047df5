/*
 * Checks how the dialog controller makes windows from its templates and how it lives across scene
 * loads. The first group runs on the shared dialog fixture with its templates in place; the second
 * empties or replaces those templates and expects logged errors with no window shown. Error lines
 * are matched by number, because the controller prints a kind as its integer value: 0 for yes/no,
 * 2 for ok, 3 for incen.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "scenes/BuildScenes.h"
#include "tests/ui/DialogFixture.h"
#include "ui/EventSystemChecker.h"
#include "ui/IncenDialog.h"
#include "ui/OkDialog.h"
#include "ui/YesNoDialog.h"

namespace orb::test {
namespace {

int rootsNamed(const std::string& name) {
  int count = 0;
  for (GameObject* root : World::current().roots()) {
    count += root->name() == name ? 1 : 0;
  }
  return count;
}

using DialogObjectsTest = DialogTest;

TEST_F(DialogObjectsTest, EveryKindHasATemplateMakingItsOwnWindowClass) {
  EXPECT_NE(dynamic_cast<YesNoDialog*>(controller->GetDialog(DialogType::YesNo)), nullptr);
  EXPECT_NE(dynamic_cast<OkDialog*>(controller->GetDialog(DialogType::Ok)), nullptr);
  EXPECT_NE(dynamic_cast<IncenDialog*>(controller->GetDialog(DialogType::Incen)), nullptr);
  // Each failure path in GetDialog logs with this prefix, so its absence shows that all three
  // lookups found a template.
  EXPECT_FALSE(Log::contains("DialogController:"));
}

TEST_F(DialogObjectsTest, AWindowIsMadeAtTheControllersPlaceAndKnowsItsKind) {
  // Moved first, so a window that did not take over the controller's position would be noticed.
  controller->transform().setPosition({3, 4, 5});
  Dialog* window = controller->GetDialog(DialogType::Incen);
  EXPECT_EQ(window->dialogType, DialogType::Incen);
  EXPECT_EQ(window->transform().position(), (Vec3{3, 4, 5}));
  EXPECT_FALSE(window->gameObject().activeSelf());
}

TEST_F(DialogObjectsTest, AShownWindowGivesASceneWithoutOneAnEventSystem) {
  open(DialogType::Ok);
  EXPECT_NE(EventSystem::current(), nullptr);
  EXPECT_EQ(rootsNamed(EventSystemChecker::kObjectName), 1);
}

TEST_F(DialogObjectsTest, TheControllerSurvivesSceneLoadsAndASecondOneRemovesItself) {
  host.scenes().registerScene("First", "Assets/Escenas/First", [] { buildDialogObjects(); });
  host.scenes().registerScene("Other", "Assets/Escenas/Other", [] {});
  // Both loads of First build another controller, whose awake finds the instance taken and
  // destroys its own object, so the fixture's controller stays the only root of that name.
  host.loadScene("First");
  host.loadScene("Other");
  host.loadScene("First");
  EXPECT_EQ(DialogController::instance.get(), controller);
  EXPECT_EQ(rootsNamed("DialogController"), 1);

  GameObject::create("DialogController")->addComponent<DialogController>();
  frames(1);
  EXPECT_EQ(DialogController::instance.get(), controller);
  EXPECT_EQ(rootsNamed("DialogController"), 1);
}

TEST(DialogFirstSceneTest, TheIntroScenePlacesTheDialogControllerOnce) {
  TestHost host;
  registerBuildScenes(host.scenes());
  host.loadScene("Assets/Escenas/Intro");
  ASSERT_TRUE(DialogController::instance);
  DialogController* placed = DialogController::instance.get();
  host.loadScene("Splash");
  host.loadScene("Assets/Escenas/Intro");
  EXPECT_EQ(DialogController::instance.get(), placed);
  EXPECT_EQ(rootsNamed("DialogController"), 1);
}

// A controller missing one or another window template.
class MissingTemplateTest : public DialogTest {};

// Each kind is tried by two routes, hence two log lines each. GetDialog returns null and
// ShowDialog stops on it before touching the stack or calling the opened callback.
TEST_F(MissingTemplateTest, AKindWithoutATemplateOnlyLogsWhicheverWayItIsOpened) {
  controller->baseDialogs.clear();

  EXPECT_EQ(controller->GetDialog(DialogType::YesNo), nullptr);
  controller->ShowDialog(DialogType::Ok);
  controller->ShowDialog(DialogType::Incen, DialogShow::STACK);
  controller->ShowYesNoDialog("t", "c", {}, {});
  controller->ShowOkDialog("t", "c", {});
  controller->ShowIncenDialog("t", "c");
  frames(1);

  EXPECT_EQ(Log::count("DialogController: no dialog template for type 0"), 2u);
  EXPECT_EQ(Log::count("DialogController: no dialog template for type 2"), 2u);
  EXPECT_EQ(Log::count("DialogController: no dialog template for type 3"), 2u);
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_EQ(stackSize(), 0u);
  EXPECT_EQ(opened, 0);
}

// A value of -1 becomes a huge index when cast to std::size_t, so the same bounds check that stops
// 9 stops it too, while the log still prints -1.
TEST_F(MissingTemplateTest, TheUnusedValueAndValuesBeyondTheTableHaveNoTemplate) {
  controller->ShowDialog(static_cast<DialogType>(1));
  controller->ShowDialog(static_cast<DialogType>(9));
  controller->ShowDialog(static_cast<DialogType>(-1));
  EXPECT_TRUE(Log::contains("DialogController: no dialog template for type 1"));
  EXPECT_TRUE(Log::contains("DialogController: no dialog template for type 9"));
  EXPECT_TRUE(Log::contains("DialogController: no dialog template for type -1"));
  EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(MissingTemplateTest, ATemplateThatMakesNothingOrTheWrongKindOnlyLogs) {
  controller->SetTemplate(DialogType::Ok, [] { return static_cast<Dialog*>(nullptr); });
  controller->SetTemplate(DialogType::YesNo, [] {
    // GetDialog accepts this window, since an OkDialog is a Dialog; only the cast to YesNoDialog
    // in makeWindow turns it down and destroys it.
    return GameObject::create("Wrong", Activation::Inactive)->addComponent<OkDialog>();
  });
  const std::size_t objects = host.world().objectCount();

  controller->ShowOkDialog("t", "c", {});
  controller->ShowYesNoDialog("t", "c", {}, {});
  frames(1);

  EXPECT_TRUE(Log::contains("DialogController: the template for type 2 made no dialog"));
  EXPECT_TRUE(
      Log::contains("DialogController: the template for type 0 made a dialog of another kind"));
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_EQ(host.world().objectCount(), objects);
}

}  // namespace
}  // namespace orb::test
