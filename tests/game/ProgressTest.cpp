#include "game/Progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/IntArrayStore.h"
#include "tests/game/PrefsFixture.h"

namespace {

using ::testing::ElementsAre;

using Stars = std::vector<std::int32_t>;

TEST(ProgressRecordStarsTest, ReplacesAnExistingEntryEvenWithFewerStars) {
  Stars list = {3, 2, 3};
  Progress::recordStars(list, 3, 1);
  EXPECT_THAT(list, ElementsAre(3, 2, 1));
}

TEST(ProgressRecordStarsTest, AppendsTheLevelAfterTheLastEntry) {
  Stars list(36, 0);
  Progress::recordStars(list, 37, 2);
  ASSERT_EQ(list.size(), 37u);
  EXPECT_EQ(list[36], 2);
}

TEST(ProgressRecordStarsTest, FillsAGapWithZerosBeforeAppending) {
  Stars list = {1};
  Progress::recordStars(list, 4, 3);
  EXPECT_THAT(list, ElementsAre(1, 0, 0, 3));
  Stars empty;
  Progress::recordStars(empty, 1, 2);
  EXPECT_THAT(empty, ElementsAre(2));
}

class ProgressTest : public PrefsFixture {};

TEST_F(ProgressTest, RaiseWritesOnlyWhenTheStoredValueIsLower) {
  struct Case {
    int stored;
    int value;
    int expected;
  };
  const Case cases[] = {{9, 6, 9}, {9, 9, 9}, {9, 10, 10}, {0, 1, 1}};
  for (const Case& c : cases) {
    prefs.setInt("nivelTotal", c.stored);
    EXPECT_EQ(Progress::raise("nivelTotal", c.value), c.expected != c.stored);
    EXPECT_EQ(prefs.getInt("nivelTotal"), c.expected) << c.stored << " -> " << c.value;
  }
}

TEST_F(ProgressTest, RaisingAnAbsentKeyWritesAnyPositiveValue) {
  EXPECT_TRUE(Progress::raise("nivelTotal", 1));
  EXPECT_EQ(prefs.getInt("nivelTotal", -1), 1);
}

TEST_F(ProgressTest, AWinRecordsItsStarsInTheStoredArray) {
  IntArrayStore::SetIntArray("EstrellasArray", {3, 3, 3});
  Progress::recordWin(3, 1);
  EXPECT_THAT(IntArrayStore::GetIntArray("EstrellasArray"), ElementsAre(3, 3, 1));
}

TEST_F(ProgressTest, AWinAfterTheThirtySixthLevelAppendsAnEntry) {
  IntArrayStore::SetIntArray("EstrellasArray", Stars(36, 1));
  Progress::recordWin(37, 2);
  const Stars stored = IntArrayStore::GetIntArray("EstrellasArray");
  ASSERT_EQ(stored.size(), 37u);
  EXPECT_EQ(stored[36], 2);
}

TEST_F(ProgressTest, AWinRaisesTheUnlockedLevelPastItButNeverLowersIt) {
  prefs.setInt("nivelTotal", 9);
  Progress::recordWin(5, 3);
  EXPECT_EQ(prefs.getInt("nivelTotal"), 9);
  Progress::recordWin(9, 3);
  EXPECT_EQ(prefs.getInt("nivelTotal"), 10);
}

TEST_F(ProgressTest, AWinOverACorruptArrayStartsAFreshOne) {
  prefs.setString("EstrellasArray", "AQIDBAUG");
  Progress::recordWin(2, 3);
  EXPECT_THAT(IntArrayStore::GetIntArray("EstrellasArray"), ElementsAre(0, 3));
}

TEST_F(ProgressTest, AWinDoesNotFlushTheStore) {
  Progress::recordWin(1, 3);
  orb::Prefs reopened(prefsFile());
  EXPECT_FALSE(reopened.hasKey("EstrellasArray"));
  EXPECT_FALSE(reopened.hasKey("nivelTotal"));
}

TEST_F(ProgressTest, StartingALevelUnlocksItOnlyWhenItIsBeyondTheUnlockedOnes) {
  prefs.setInt("nivelTotal", 4);
  Progress::unlockOnLevelStart(2);
  EXPECT_EQ(prefs.getInt("nivelTotal"), 4);
  Progress::unlockOnLevelStart(5);
  EXPECT_EQ(prefs.getInt("nivelTotal"), 5);
}

}  // namespace
