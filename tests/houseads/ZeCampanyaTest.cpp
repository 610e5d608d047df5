/*
 * Checks how a campaign sorts its resources into one list per format and draws one of them at
 * random. The constructor fills the lists from the full list, and the get methods pick from the
 * list of their format.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "houseads/ZeCampanya.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

ZeCampanya::ResourceRef recurso(const std::string& id, const std::string& tipo) {
  return std::make_shared<const ZeRecurso>(id, id + ".html", tipo, "Android");
}

TEST(ZeCampanyaTest, ResourcesAreSortedByTheirExactFormatNameAndSharedWithTheFullList) {
  // Six resources go in but four are sorted: "banner" in lower case and "Video" match no format
  // name, so they stay in recursos alone.
  const ZeCampanya campanya(
      "c1", 3,
      {recurso("b", "Banner"), recurso("i", "Interstitial"), recurso("n", "Nativo"),
       recurso("r", "Incentivado"), recurso("minusculas", "banner"), recurso("otro", "Video")});
  ASSERT_EQ(campanya.recursos.size(), 6U);
  ASSERT_THAT(campanya.banners, ElementsAre(campanya.recursos[0]));
  EXPECT_THAT(campanya.inters, ElementsAre(campanya.recursos[1]));
  EXPECT_THAT(campanya.nativos, ElementsAre(campanya.recursos[2]));
  EXPECT_THAT(campanya.incentivados, ElementsAre(campanya.recursos[3]));
  // The format list holds the same object as the full list, not an equal copy.
  EXPECT_EQ(campanya.banners[0].get(), campanya.recursos[0].get());
}

TEST(ZeCampanyaTest, AFormatWithoutResourcesDrawsNone) {
  const ZeCampanya campanya("c1", 3, {recurso("b", "Banner")});
  EXPECT_EQ(campanya.getInter(), nullptr);
  EXPECT_EQ(campanya.getIncentivado(), nullptr);
  EXPECT_EQ(campanya.getNativo(), nullptr);
  EXPECT_THAT(campanya.inters, IsEmpty());
}

TEST(ZeCampanyaTest, ASingleResourceIsAlwaysTheOneDrawn) {
  const ZeCampanya campanya("c1", 3, {recurso("b", "Banner"), recurso("i", "Interstitial")});
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(campanya.getBanner(), campanya.recursos[0]);
  }
}

TEST(ZeCampanyaTest, EveryResourceOfAFormatIsDrawnAboutEquallyOften) {
  const ZeCampanya campanya(
      "c1", 3,
      {recurso("a", "Incentivado"), recurso("b", "Incentivado"), recurso("c", "Incentivado")});
  std::map<std::string, int> veces;
  constexpr int kSorteos = 3000;
  for (int i = 0; i < kSorteos; ++i) {
    ++veces[campanya.getIncentivado()->id];
  }
  // Checked before the loop, because an id that was never drawn has no entry in the map and the
  // loop would pass over it.
  ASSERT_EQ(veces.size(), 3U) << "the last resource must be drawn too";
  for (const auto& [id, n] : veces) {
    // Each of the three is expected 1000 times and 801 to 1199 pass. The standard deviation is
    // about 26, so chance alone practically never fails this.
    EXPECT_GT(n, kSorteos / 3 - 200) << id;
    EXPECT_LT(n, kSorteos / 3 + 200) << id;
  }
}

}  // namespace
