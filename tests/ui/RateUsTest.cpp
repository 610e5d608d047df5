/*
 * Exercises the five-star rating dialog and the controller that shares it between scenes. The
 * fixture builds the dialog inactive and wires its stars, labels, pictures and toast by hand;
 * activating it sets the texts, a star press stores the rating, and sending records that the user
 * has rated, opens the store address, shows a thank-you toast and closes the dialog after a delay.
 * Stored values are read back through reopened preferences, so the tests see what was saved and
 * not just what was set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"
#include "ui/RateUs.h"
#include "ui/RateUsController.h"

namespace {

using orb::Activation;
using orb::GameObject;

constexpr const char* kStore = "https://store.example/orbwright";

std::shared_ptr<const orb::Sprite> picture(const std::string& name) {
  return std::make_shared<const orb::Sprite>(orb::Sprite{name, name + ".png", 8, 8});
}

// Values are matched to fields by position: language, title, description, cancel caption, send
// caption, then the messages for one to five stars. Cancel comes before send.
LanguageText spanish() {
  LanguageText texts{orb::SystemLanguage::Spanish,
                     "Valóranos",
                     "¿Te gusta?",
                     "Cancelar",
                     "Enviar",
                     "uno",
                     "dos",
                     "tres",
                     "cuatro",
                     "cinco"};
  return texts;
}

class RateUsTest : public ::testing::Test {
 protected:
  RateUsTest() {
    host.setLanguage(orb::SystemLanguage::English);
    // Kept inactive so that tests can still change language and texts before the first showing,
    // the only one that sets the labels.
    dialog = GameObject::create("RateUs", Activation::Inactive);
    rate = dialog->addComponent<RateUs>();
    for (int i = 1; i <= 5; ++i) {
      GameObject* star = child("Star" + std::to_string(i));
      star->addComponent<orb::Image>();
      // Order matters: index 0 is the star for a rating of 1, index 4 the one for 5.
      rate->stars.emplace_back(star->addComponent<orb::Button>());
    }
    rate->title = text("Title");
    rate->description = text("Description");
    rate->btn_send_text = text("SendCaption");
    rate->btn_cancel = text("CancelCaption");
    rate->mainMessageCanvas = child("Body");
    rate->btn_send = child("Send", Activation::Inactive);
    // The toast hangs outside the dialog, so hiding the dialog does not deactivate it.
    GameObject* toast = GameObject::create("Thanks");
    rate->thanks = toast->addComponent<toastMessage>();
    rate->thanks->txt = GameObject::create("ThanksText")->addComponent<orb::Text>();
    rate->estrellaSin = picture("estrella_sin");
    rate->estrellaCon = picture("estrella_con");
    rate->urlAndroid = kStore;
  }

  GameObject* child(const std::string& name, Activation activation = Activation::Active) {
    return GameObject::create(name, activation, &dialog->transform());
  }
  orb::Text* text(const std::string& name) { return child(name)->addComponent<orb::Text>(); }

  std::vector<std::string> starPictures() const {
    std::vector<std::string> names;
    for (const auto& star : rate->stars) {
      names.push_back(star->getComponent<orb::Image>()->sprite()->name);
    }
    return names;
  }

  // Gives -1 for a key that was never written, a value no rating or flag uses here.
  int stored(const std::string& key) { return host.reopenPrefs()->getInt(key, -1); }

  orb::test::TestHost host;
  GameObject* dialog = nullptr;
  RateUs* rate = nullptr;
};

const std::vector<std::string> kNoStars(5, "estrella_sin");

TEST_F(RateUsTest, TheFirstShowingSetsTheBuiltInEnglishTextsAndEmptyStars) {
  dialog->setActive(true);
  EXPECT_EQ(rate->title->text(), "Rate Us");
  EXPECT_EQ(rate->description->text(),
            "Do you like the app? If you liked it we would love you to rate us with 5 stars.");
  EXPECT_EQ(rate->btn_send_text->text(), "Send");
  EXPECT_EQ(rate->btn_cancel->text(), "Cancel");
  EXPECT_EQ(starPictures(), kNoStars);
  EXPECT_TRUE(rate->mainMessageCanvas->activeSelf());
}

TEST_F(RateUsTest, TextsComeFromTheDeviceLanguagesEntryElseTheFirstEntry) {
  LanguageText english = LanguageText::english();
  english.Tittle = "Rate Orbwright";
  rate->languagesTexts = {english, spanish()};

  host.setLanguage(orb::SystemLanguage::Spanish);
  dialog->setActive(true);
  EXPECT_EQ(rate->title->text(), "Valóranos");
  EXPECT_EQ(rate->btn_cancel->text(), "Cancelar");

  host.setLanguage(orb::SystemLanguage::French);
  // The labels were set in Spanish, but the thanks message is looked up when sending, so it
  // follows the switch to French, which has no entry.
  rate->StarPressed(3);
  rate->SendRate();
  EXPECT_EQ(rate->thanks->txt->text(), english.Mssg3star) << "French falls back to the first";
}

TEST_F(RateUsTest, TheLastEntryOfTheDeviceLanguageWins) {
  LanguageText later = spanish();
  later.Tittle = "Puntúanos";
  // With two Spanish entries the later one is used, so the search must not stop at the first
  // match.
  rate->languagesTexts = {LanguageText::english(), spanish(), later};
  host.setLanguage(orb::SystemLanguage::Spanish);
  dialog->setActive(true);
  EXPECT_EQ(rate->title->text(), "Puntúanos");
}

TEST_F(RateUsTest, AStarPressFillsTheStarsUpToItOffersSendAndStoresTheRating) {
  dialog->setActive(true);
  rate->StarPressed(3);
  // A rating of 3 fills indexes 0 to 2 and leaves 3 and 4 empty.
  EXPECT_EQ(starPictures(),
            (std::vector<std::string>{"estrella_con", "estrella_con", "estrella_con",
                                      "estrella_sin", "estrella_sin"}));
  EXPECT_TRUE(rate->btn_send->activeSelf());
  EXPECT_EQ(stored("RateToSend"), 3) << "written and saved at once";
}

TEST_F(RateUsTest, SendingThanksByTheLastRatingOpensTheStoreAndClosesThreeSecondsLater) {
  dialog->setActive(true);
  rate->StarPressed(5);
  rate->StarPressed(2);
  rate->SendRate();

  EXPECT_EQ(stored("IsRated"), 1);
  EXPECT_EQ(host.device().openedUrls(), std::vector<std::string>{kStore});
  EXPECT_FALSE(rate->mainMessageCanvas->activeSelf());
  EXPECT_EQ(rate->thanks->txt->text(),
            ":( we still have a lot to improve. Thanks for the feedbak.");

  // 2.9 s is just before the three-second close, and 0.2 s more takes the run to 3.1 s, just after
  // it.
  host.run(2.9);
  EXPECT_TRUE(dialog->activeSelf());
  host.run(0.2);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_TRUE(rate->mainMessageCanvas->activeSelf()) << "ready for a next showing";
  EXPECT_TRUE(rate->btn_send->activeSelf());
  EXPECT_EQ(starPictures(), kNoStars);
  // The stored rating is 1 again after the close, not the 2 that was sent.
  EXPECT_EQ(stored("RateToSend"), 1);
}

TEST_F(RateUsTest, ASendWithoutAnyStarEverChosenThanksForOneStar) {
  dialog->setActive(true);
  rate->SendRate();
  EXPECT_EQ(rate->thanks->txt->text(), "We are sorry. We will try to improve :(");
}

TEST_F(RateUsTest, EachRatingHasItsMessageAndAnythingElseTheFiveStarOne) {
  const LanguageText texts = LanguageText::english();
  EXPECT_EQ(texts.messageFor(1), texts.Mssg1star);
  EXPECT_EQ(texts.messageFor(4), texts.Mssg4star);
  EXPECT_EQ(texts.messageFor(5), "Great! It makes us happy that you like it! :)");
  // Values outside 1 to 5 fall through to the five-star text instead of failing.
  EXPECT_EQ(texts.messageFor(0), texts.Mssg5star);
  EXPECT_EQ(texts.messageFor(9), texts.Mssg5star);
}

TEST_F(RateUsTest, CancelHidesTheDialogStoresNothingAndLeavesSendOnForTheNextShowing) {
  dialog->setActive(true);
  rate->title->setText("changed meanwhile");
  rate->CloseRateUs();
  EXPECT_FALSE(dialog->activeSelf());
  // The fixture made this button inactive and no star was pressed, so showing and cancelling alone
  // leave it on.
  EXPECT_TRUE(rate->btn_send->activeSelf());
  EXPECT_EQ(stored("IsRated"), -1);
  EXPECT_EQ(stored("RateToSend"), -1);

  dialog->setActive(true);
  EXPECT_EQ(rate->title->text(), "changed meanwhile") << "texts are set on the first showing only";
}

class RateUsControllerTest : public ::testing::Test {
 protected:
  // The holder is activated only after the panel is set, so the controller has its panel when it
  // wakes.
  RateUsController* makeController(GameObject* panel) {
    GameObject* holder = GameObject::create("RateUsController", Activation::Inactive);
    auto* controller = holder->addComponent<RateUsController>();
    controller->rateUsPanel = panel;
    holder->setActive(true);
    return controller;
  }

  orb::test::TestHost host;
};

TEST_F(RateUsControllerTest, TheFirstControllerIsSharedEveryOneSurvivesAndItShowsItsPanel) {
  GameObject* panel = GameObject::create("Panel", Activation::Inactive);
  RateUsController* first = makeController(panel);
  // Unlike a second DialogController, a second one here is not destroyed; it only fails to take
  // over the shared reference.
  RateUsController* second = makeController(nullptr);

  EXPECT_EQ(RateUsController::rateUsController.get(), first);
  EXPECT_TRUE(first->gameObject().survivesSceneLoads());
  EXPECT_TRUE(second->gameObject().survivesSceneLoads());

  RateUsController::rateUsController->MostrarRateUs();
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
