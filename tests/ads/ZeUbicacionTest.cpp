/*
 * Checks the ad placement value type and the two event argument records. The main subject is how a
 * placement's number is parsed from the end of its id and turned into a zero-based index, with -1
 * for an id that yields no usable number.
 */
#include "ads/ZeUbicacion.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/IncentivadoEventArgs.h"
#include "ads/InterstitialEventArgs.h"

namespace {

// Only the id matters to the index tests; the remaining arguments are filler.
ZeUbicacion conId(std::string id) {
  return ZeUbicacion(std::move(id), "banner", 1, 1, std::nullopt, "", false);
}

struct IndiceCase {
  std::string id;
  int indice;
};

class ZeUbicacionIndiceTest : public ::testing::TestWithParam<IndiceCase> {};

TEST_P(ZeUbicacionIndiceTest, TheLastDashSeparatedPieceIsTheOneBasedNumber) {
  EXPECT_EQ(conId(GetParam().id).getIndiceUbicacion(), GetParam().indice);
}

// "App-Interstitial-12" ends in the piece "12", giving 12 - 1 = 11. Surrounding spaces and a plus
// sign are accepted, and in "Banner--2" the second dash is a separator, so the piece is "2" and
// not minus two. Trailing letters, an inner space, an empty piece and a number too large for an
// int give -1, and "+0" reaches the same value by plain subtraction.
INSTANTIATE_TEST_SUITE_P(Ids, ZeUbicacionIndiceTest,
                         ::testing::Values(IndiceCase{"PorDefecto-Banner-728x90px-1", 0},
                                           IndiceCase{"App-Interstitial-12", 11},
                                           IndiceCase{"7", 6}, IndiceCase{"Banner- 3 ", 2},
                                           IndiceCase{"Banner-+4", 3}, IndiceCase{"Banner--2", 1},
                                           IndiceCase{"Banner-uno", -1}, IndiceCase{"Banner-", -1},
                                           IndiceCase{"", -1}, IndiceCase{"Banner-3x", -1},
                                           IndiceCase{"Banner-99999999999", -1},
                                           IndiceCase{"Banner-1 2", -1},
                                           IndiceCase{"Banner-+0", -1}));

TEST(ZeUbicacionTest, TheConstructorKeepsEveryFieldAsGiven) {
  // The mixed-case type shows that the constructor stores text without normalising it.
  const ZeUbicacion u("A-1", "BaNNer", 320, 50, std::vector<std::string>{"Unity", "Admob"}, "texto",
                      true);
  EXPECT_EQ(u.id, "A-1");
  EXPECT_EQ(u.tipo, "BaNNer");
  EXPECT_EQ(u.width, 320);
  EXPECT_EQ(u.heigth, 50);
  EXPECT_EQ(u.orden, (std::vector<std::string>{"Unity", "Admob"}));
  EXPECT_EQ(u.descripcion, "texto");
  EXPECT_TRUE(u.ignorarTiempos);
}

TEST(AdEventArgsTest, AFreshRecordNamesNoNetworkUntilSet) {
  IncentivadoEventArgs incentivado;
  InterstitialEventArgs inter;
  EXPECT_EQ(incentivado.getRed(), "Unknown");
  EXPECT_EQ(inter.getRed(), "Unknown");
  incentivado.setRed("Admob");
  inter.setRed("Unity");
  EXPECT_EQ(incentivado.Red, "Admob");
  EXPECT_EQ(inter.Red, "Unity");
}

}  // namespace
