/*
 * Checks, over a table of angle pairs in degrees, that deltaAngle gives the signed shortest turn.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace orb {
namespace {

struct TurnCase {
  float from;
  float to;
  float turn;
};

class DeltaAngleTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(DeltaAngleTest, TakesTheShortestWayRoundAndAHalfTurnToTheLeft) {
  EXPECT_NEAR(deltaAngle(GetParam().from, GetParam().to), GetParam().turn, 1e-4f);
}

// From 170 to -170 is -340, and one full turn added gives 20. Exact half turns come out as -180,
// never 180, also from -540 to 0.
INSTANTIATE_TEST_SUITE_P(Turns, DeltaAngleTest,
                         ::testing::Values(TurnCase{0, 90, 90}, TurnCase{90, 0, -90},
                                           TurnCase{170, -170, 20}, TurnCase{-170, 170, -20},
                                           TurnCase{0, 180, -180}, TurnCase{90, -90, -180},
                                           TurnCase{720, 10, 10}, TurnCase{-540, 0, -180}));

}  // namespace
}  // namespace orb
