/*
 * Checks how progress is recorded and read back: the stars won in each level, the highest unlocked
 * level and the level to play. Stars are kept in an array where level n is entry n - 1, while the
 * two level numbers are plain integers in the preference store. A win writes both the stars and
 * the unlocked level, and the unlocked level only ever goes up. The readers bring a stored value
 * that is out of range back into it, log the repair once and put the repaired value in the store,
 * but leave saving to disk to the caller.
 */
#include "game/Progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/IntArrayStore.h"
#include "platform/core/Log.h"
#include "tests/game/PrefsFixture.h"

namespace {

using ::testing::ElementsAre;

using Stars = std::vector<std::int32_t>;

TEST(ProgressRecordStarsTest, ReplacesAnExistingEntryEvenWithFewerStars) {
  Stars list = {3, 2, 3};
  // Level 3 is entry 2. The latest result replaces the old one, so 1 star takes the place of 3.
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
  // Level 4 needs four entries. The list has one, so levels 2 and 3 get 0 stars before the 3 is
  // added.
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
  // The equal case, 9 over 9, counts as no change, and raise() then returns false as it does for a
  // lower value.
  const Case cases[] = {{9, 6, 9}, {9, 9, 9}, {9, 10, 10}, {0, 1, 1}};
  for (const Case& c : cases) {
    prefs.setInt("nivelTotal", c.stored);
    EXPECT_EQ(Progress::raise("nivelTotal", c.value), c.expected != c.stored);
    EXPECT_EQ(prefs.getInt("nivelTotal"), c.expected) << c.stored << " -> " << c.value;
  }
}

TEST_F(ProgressTest, RaisingAnAbsentKeyWritesAnyPositiveValue) {
  EXPECT_TRUE(Progress::raise("nivelTotal", 1));
  // The default of -1 tells a value that was written from a key that is still absent.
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
  // Winning level 5 would unlock 6, which is below 9 and changes nothing; winning level 9 unlocks
  // 10.
  prefs.setInt("nivelTotal", 9);
  Progress::recordWin(5, 3);
  EXPECT_EQ(prefs.getInt("nivelTotal"), 9);
  Progress::recordWin(9, 3);
  EXPECT_EQ(prefs.getInt("nivelTotal"), 10);
}

TEST_F(ProgressTest, AWinOverACorruptArrayStartsAFreshOne) {
  // This text is not read as a valid array, so the win starts from an empty one: level 1 is filled
  // with 0 and level 2 gets its 3 stars.
  prefs.setString("EstrellasArray", "AQIDBAUG");
  Progress::recordWin(2, 3);
  EXPECT_THAT(IntArrayStore::GetIntArray("EstrellasArray"), ElementsAre(0, 3));
}

TEST_F(ProgressTest, AWinDoesNotFlushTheStore) {
  Progress::recordWin(1, 3);
  // A second store opened on the same file sees only what was saved to disk, so the keys are
  // missing until the caller saves.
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

// A stored value (none: the key is absent) and what a reader makes of it, which the store then
// holds.
struct StoredCase {
  // An absent key is kept apart from a stored 0, because only a stored value can be repaired.
  std::optional<int> stored;
  int read;
};

// The warning a repair of `key` from `stored` to `used` writes.
std::string repairWarning(const std::string& key, int stored, int used) {
  return "Progress: stored \"" + key + "\" = " + std::to_string(stored) +
         " is out of range; using " + std::to_string(used);
}

class ProgressReadTest : public PrefsFixture {
 protected:
  // Stores `c.stored` under `key`, reads it twice with `read`, and checks the value, the single
  // warning of a repair and the value left in the store.
  template <typename Read>
  void expectRead(const std::string& key, const StoredCase& c, Read read) {
    SCOPED_TRACE(key + " stored " + (c.stored ? std::to_string(*c.stored) : "nothing"));
    // The log and the key are cleared first, so that no case sees the warning or the value of the
    // one before.
    orb::Log::clear();
    prefs.deleteKey(key);
    if (c.stored) {
      prefs.setInt(key, *c.stored);
    }
    EXPECT_EQ(read(), c.read);
    // If the repair were not written back, this second read would log again and the count below
    // would be 2.
    EXPECT_EQ(read(), c.read) << "a repaired value reads the same again";
    // An absent key gives the default without a repair, so it must neither log nor create the key.
    const bool repaired = c.stored && *c.stored != c.read;
    EXPECT_EQ(orb::Log::count("Progress: "), repaired ? 1u : 0u) << "logged once, if at all";
    if (repaired) {
      EXPECT_TRUE(orb::Log::contains(repairWarning(key, *c.stored, c.read)));
    }
    EXPECT_EQ(prefs.hasKey(key), c.stored.has_value()) << "an absent key stays absent";
    if (c.stored) {
      EXPECT_EQ(prefs.getInt(key), c.read) << "the store holds the value used";
    }
  }
};

TEST_F(ProgressReadTest, TheLevelToPlayIsKeptWithinTheCatalogueAndRepairedInTheStore) {
  // For a catalogue of 12 levels, 13 and 1000 come down to 12, while 0 and -5 go up to 1.
  const StoredCase cases[] = {{std::nullopt, 1}, {0, 1},   {-5, 1},   {1, 1}, {7, 7},
                              {12, 12},          {13, 12}, {1000, 12}};
  for (const StoredCase& c : cases) {
    expectRead("nivel", c, [] { return Progress::levelToPlay(12); });
  }
}

TEST_F(ProgressReadTest, WithoutTheCatalogueTheLevelToPlayIsOnlyKeptAtLeastOne) {
  const StoredCase cases[] = {{std::nullopt, 1}, {0, 1}, {-5, 1}, {1, 1}, {1000, 1000}};
  for (const StoredCase& c : cases) {
    expectRead("nivel", c, [] { return Progress::levelToPlay(); });
  }
}

TEST_F(ProgressReadTest, TheUnlockedLevelIsAtLeastOneAndMayPassTheCatalogue) {
  // 13 and 37 stay as they are, since winning the last level unlocks the number after it.
  const StoredCase cases[] = {{0, 1}, {-5, 1}, {1, 1}, {12, 12}, {13, 13}, {37, 37}};
  for (const StoredCase& c : cases) {
    expectRead("nivelTotal", c, [] { return Progress::unlockedLevel(1); });
  }
  // Each reader keeps its own default for a key never written.
  expectRead("nivelTotal", {std::nullopt, 0}, [] { return Progress::unlockedLevel(0); });
  expectRead("nivelTotal", {std::nullopt, 1}, [] { return Progress::unlockedLevel(1); });
}

TEST_F(ProgressReadTest, TheRepairIsKeptByTheNextFlush) {
  prefs.setInt("nivelTotal", 0);
  // Puts the bad 0 on disk first. The second save must then write the repaired 1, which the
  // reopened store reads from the file.
  prefs.save();
  Progress::unlockedLevel(1);
  prefs.save();
  EXPECT_EQ(orb::Prefs(prefsFile()).getInt("nivelTotal"), 1);
}

TEST_F(ProgressReadTest, StarsOutsideZeroToThreeAreBroughtToTheNearestCountEachNamedOnce) {
  Stars stars = {3, -1, 7, 0, 2};
  EXPECT_TRUE(Progress::repairStars(stars));
  EXPECT_THAT(stars, ElementsAre(3, 0, 3, 0, 2));
  // Only -1 and 7 are out of range, so there are two warnings, each naming its entry by index from
  // 0.
  EXPECT_EQ(orb::Log::count("Progress: "), 2u);
  EXPECT_TRUE(
      orb::Log::contains(R"(Progress: stored "EstrellasArray"[1] = -1 is out of range; using 0)"));
  EXPECT_TRUE(
      orb::Log::contains(R"(Progress: stored "EstrellasArray"[2] = 7 is out of range; using 3)"));

  orb::Log::clear();
  Stars valid = {0, 1, 2, 3};
  EXPECT_FALSE(Progress::repairStars(valid));
  EXPECT_THAT(valid, ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(orb::Log::count("Progress: "), 0u);
}

}  // namespace
