/*
 * Checks the card tally and its indicators together: PanelCartasManager adds an indicator for a
 * card through its Template, then arms and kills cards by suit, and the indicator draws its own
 * state. The state moves from INICIAL through OBJETO_OBTENIDO to VENCIDA inside the calls to
 * gotElementType and cardKilledType, while the tint, the check mark and the pop follow when frames
 * run. A test that looks at the drawing therefore steps the host after it changes a state, and one
 * that looks at states or the kill count does not need to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/IndicadorCarta.h"
#include "game/PanelCartasManager.h"
#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/game/RunAssets.h"
#include "tests/support/TestHost.h"

namespace {

// The two tints differ in alpha alone, so comparing an image's colour with them tells a full
// picture from a faded one.
constexpr orb::Color kFull{1, 1, 1, 1};
constexpr orb::Color kFaded{1, 1, 1, 0.25f};

// An image without a sprite gives an empty string, so a missing picture fails the comparison
// instead of dereferencing null.
std::string shown(const orb::Image& image) {
  return image.sprite() ? image.sprite()->name : std::string();
}

class CardTallyTest : public ::testing::Test {
 protected:
  CardTallyTest() {
    orb::GameObject* panel = orb::GameObject::create("PanelCartas");
    content = orb::GameObject::create("Content", orb::Activation::Active, &panel->transform());
    tally = panel->addComponent<PanelCartasManager>();
    tally->Content = content;
    // A factory rather than a shared object: a call builds a new indicator with its own picture
    // and a check mark on a child object, so changing one card leaves the others alone.
    tally->Template = [] {
      orb::GameObject* element = orb::GameObject::create("Indicator");
      auto* indicator = element->addComponent<IndicadorCarta>();
      indicator->fullColor = kFull;
      indicator->alphaColor = kFaded;
      indicator->image = element->addComponent<orb::Image>();
      indicator->imageCheck =
          orb::GameObject::create("Check", orb::Activation::Active, &element->transform())
              ->addComponent<orb::Image>();
      return element;
    };
  }

  IndicadorCarta& at(std::size_t i) { return *tally->Cartas.at(i); }
  // A snapshot in the order the cards were added, which lets a test compare the whole tally at
  // once and notice a change to the wrong card.
  std::vector<CardState> states() {
    std::vector<CardState> all;
    for (const auto& carta : tally->Cartas) {
      all.push_back(carta->state);
    }
    return all;
  }

  orb::test::TestHost host;
  run::test::RunAssets assets;
  orb::GameObject* content = nullptr;
  PanelCartasManager* tally = nullptr;
};

// No frame runs before these checks, so the picture, the faded tint and the hidden check mark must
// be in place when addElementType returns.
TEST_F(CardTallyTest, ANewIndicatorShowsItsSuitFadedWithoutCheckUnderTheContainer) {
  tally->addElementType(TypeCard::PICAS);

  ASSERT_EQ(tally->Cartas.size(), 1u);
  IndicadorCarta& spades = at(0);
  EXPECT_EQ(spades.type, TypeCard::PICAS);
  EXPECT_EQ(spades.state, CardState::INICIAL);
  EXPECT_EQ(shown(*spades.image), "fig_2");
  EXPECT_EQ(spades.image->color(), kFaded);
  EXPECT_FALSE(spades.imageCheck->enabled());
  EXPECT_EQ(spades.transform().parent(), &content->transform());
}

TEST_F(CardTallyTest, EachSuitShowsItsOwnPictureAndAnUnknownSuitTheHeartsOne) {
  const std::vector<std::pair<TypeCard, std::string>> cases{
      {TypeCard::CORAZONES, "fig_1"},      {TypeCard::PICAS, "fig_2"},
      {TypeCard::ROMBOS, "fig_3"},         {TypeCard::TREBOLES, "fig_4"},
      {static_cast<TypeCard>(7), "fig_1"},
  };
  // The cards pile up in the same tally, so back() is the one just added.
  for (const auto& [type, picture] : cases) {
    tally->addElementType(type);
    EXPECT_EQ(shown(*tally->Cartas.back()->image), picture) << static_cast<int>(type);
  }
}

TEST_F(CardTallyTest, OnePickupArmsOnlyTheFirstUnarmedCardOfItsSuitAndAKillMarksIt) {
  tally->addElementType(TypeCard::CORAZONES);
  tally->addElementType(TypeCard::CORAZONES);
  tally->addElementType(TypeCard::PICAS);

  tally->gotElementType(TypeCard::CORAZONES);
  EXPECT_EQ(states(),
            (std::vector{CardState::OBJETO_OBTENIDO, CardState::INICIAL, CardState::INICIAL}));

  tally->cardKilledType(TypeCard::CORAZONES);
  EXPECT_EQ(states(), (std::vector{CardState::VENCIDA, CardState::INICIAL, CardState::INICIAL}));
  EXPECT_EQ(tally->numberCardsKilled(), 1);

  // The first hearts card is already VENCIDA and the second is still INICIAL, so this kill finds
  // no armed card and the count stays at 1.
  tally->cardKilledType(TypeCard::CORAZONES);
  EXPECT_EQ(tally->numberCardsKilled(), 1) << "the second hearts card was never armed";
}

TEST_F(CardTallyTest, AKillForASuitWithNoArmedCardChangesNothing) {
  EXPECT_EQ(tally->numberCardsKilled(), 0);
  tally->addElementType(TypeCard::ROMBOS);
  // Two ways to find nothing: the diamonds card exists but is unarmed, and there is no clubs card
  // at all.
  tally->cardKilledType(TypeCard::ROMBOS);
  tally->cardKilledType(TypeCard::TREBOLES);
  EXPECT_EQ(states(), std::vector{CardState::INICIAL});
  EXPECT_EQ(tally->numberCardsKilled(), 0);
}

TEST_F(CardTallyTest, AStateChangeIsDrawnOnTheIndicatorsNextFrame) {
  tally->addElementType(TypeCard::TREBOLES);
  host.step();
  IndicadorCarta& clubs = at(0);

  tally->gotElementType(TypeCard::TREBOLES);
  // The state has changed already, but the picture keeps its old tint until the indicator's next
  // frame.
  EXPECT_EQ(clubs.image->color(), kFaded);
  host.step();
  EXPECT_EQ(clubs.image->color(), kFull);
  EXPECT_FALSE(clubs.imageCheck->enabled());

  tally->cardKilledType(TypeCard::TREBOLES);
  host.step();
  EXPECT_EQ(clubs.image->color(), kFull) << "a destroyed card keeps its tint";
  EXPECT_TRUE(clubs.imageCheck->enabled());
  EXPECT_EQ(clubs.oldCardState, CardState::VENCIDA);
}

TEST_F(CardTallyTest, AStateOutsideTheThreeFadesThePictureAndLeavesTheCheckMark) {
  tally->addElementType(TypeCard::CORAZONES);
  IndicadorCarta& hearts = at(0);
  // Set directly, since the tally offers no way to an unknown state. Drawing VENCIDA first turns
  // the check mark on, so the later check can show that state 5 fades the picture without touching
  // the mark.
  hearts.state = CardState::VENCIDA;
  host.step();
  hearts.state = static_cast<CardState>(5);
  host.step();
  EXPECT_EQ(hearts.image->color(), kFaded);
  EXPECT_TRUE(hearts.imageCheck->enabled());
}

TEST_F(CardTallyTest, AnIndicatorPopsWhenItsCardIsArmedAndAgainWhenItIsDestroyed) {
  tally->addElementType(TypeCard::ROMBOS);
  host.step();
  IndicadorCarta& diamonds = at(0);
  const auto width = [&] { return diamonds.transform().localScale().x; };
  EXPECT_FLOAT_EQ(width(), 1) << "at rest before any change";

  // The order matters: a kill takes effect on an armed card, so the pickup has to come first or
  // the second pop would not happen.
  const std::function<void()> changes[] = {[&] { tally->gotElementType(TypeCard::ROMBOS); },
                                           [&] { tally->cardKilledType(TypeCard::ROMBOS); }};
  for (const auto& change : changes) {
    change();
    host.run(IndicadorCarta::kPopSeconds / 2);
    EXPECT_GT(width(), 1.2f) << "swollen halfway through the pop";
    EXPECT_FLOAT_EQ(diamonds.transform().localScale().y, width());
    // With the half already run this makes one and a half pop lengths, so the pop is over and the
    // scale must be back at 1 before the next change.
    host.run(IndicadorCarta::kPopSeconds);
    EXPECT_FLOAT_EQ(width(), 1) << "settled back to its size";
  }
  host.run(1);
  EXPECT_FLOAT_EQ(width(), 1) << "no pop without a change";
}

}  // namespace
