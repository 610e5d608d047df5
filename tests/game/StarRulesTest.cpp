/*
 * Runs GameController::computeStars over a table of level results and compares the stars it
 * returns. A row gives the goals, what was collected, the clock's direction and a time; the one
 * test body picks the limits that match the direction.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameController.h"

namespace {

struct StarCase {
  // Becomes the last part of the test's name, so it must be unique and hold just letters, digits
  // or underscores.
  std::string label;
  int maxCoins;
  int coins;
  int maxCards;
  int cardsKilled;
  bool countDown;
  // Seconds used when counting up, seconds left when counting down.
  float t;
  int stars;
};

// Counting up: 3 stars up to 30 s, 2 up to 60 s. Counting down from 90 s: 3 stars with 40 s or
// more left, 2 with 20 s or more.
constexpr TimeStars kCountUp{30, 60, 0};
// The first two limits swap roles here: 20 is the two-star limit and 40 the three-star one, while
// in kCountUp the three-star limit comes first.
constexpr TimeStars kCountDown{20, 40, 90};

class StarRulesTest : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarRulesTest, StarsAreTheSmallerOfTheCollectionAndTheTimeBand) {
  const StarCase& c = GetParam();
  EXPECT_EQ(GameController::computeStars(c.maxCoins, c.coins, c.maxCards, c.cardsKilled,
                                         c.countDown ? kCountDown : kCountUp, c.countDown, c.t),
            c.stars);
}

// Coin and card rows at 10 s counting up have a three-star time, so the collection decides: 2 of 3
// cards gives two stars, but 3 of 4 gives one.
const StarCase kCases[] = {
    {"CountingUpOnTheThreeStarTime", 0, 0, 0, 0, false, 30, 3},
    {"CountingUpJustPastTheThreeStarTime", 0, 0, 0, 0, false, 30.5f, 2},
    {"CountingUpOnTheTwoStarTime", 0, 0, 0, 0, false, 60, 2},
    {"CountingUpPastTheTwoStarTime", 0, 0, 0, 0, false, 61, 1},
    {"CountingDownWithTheThreeStarTimeLeft", 0, 0, 0, 0, true, 40, 3},
    {"CountingDownWithTwentyFiveLeft", 0, 0, 0, 0, true, 25, 2},
    {"CountingDownOnTheTwoStarTime", 0, 0, 0, 0, true, 20, 2},
    {"CountingDownWithNineteenLeft", 0, 0, 0, 0, true, 19, 1},
    {"AllTenCoins", 10, 10, 0, 0, false, 10, 3},
    {"NineOfTenCoins", 10, 9, 0, 0, false, 10, 2},
    {"EightOfTenCoins", 10, 8, 0, 0, false, 10, 2},
    {"SevenOfTenCoins", 10, 7, 0, 0, false, 10, 1},
    {"AllFourCards", 0, 0, 4, 4, false, 10, 3},
    {"ThreeOfFourCards", 0, 0, 4, 3, false, 10, 1},
    {"TwoOfThreeCards", 0, 0, 3, 2, false, 10, 2},
    {"OneOfThreeCards", 0, 0, 3, 1, false, 10, 1},
    {"ACoinInALevelWithoutTheCoinGoal", 0, 1, 0, 0, false, 10, 2},
    {"CoinsCappedAndCardsComplete", 10, 8, 3, 3, false, 10, 2},
    {"CoinsLowAndCardsCapped", 10, 7, 3, 2, false, 10, 1},
    {"FewCardsOverrideCappedCoins", 10, 9, 4, 3, false, 10, 1},
    {"CappedCollectionOnAThreeStarTime", 10, 9, 0, 0, true, 80, 2},
    {"FullCollectionOnASlowTime", 10, 10, 4, 4, false, 45, 2},
    {"LowCollectionOnAFastTime", 10, 2, 0, 0, true, 89, 1},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, StarRulesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.label; });

}  // namespace
