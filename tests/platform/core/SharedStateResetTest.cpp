/*
 * Checks that resetSharedState runs the registered functions in order, and does so again on every
 * call.
 */
#include "platform/core/SharedStateReset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orb {
namespace {

using ::testing::ElementsAre;

// A function-local static is built on first use, so it is ready even if called during static
// initialisation.
std::vector<std::string>& calls() {
  static std::vector<std::string> made;
  return made;
}

void resetFirst() {
  calls().push_back("first");
}

void resetSecond() {
  calls().push_back("second");
}

// Constructing these objects registers the functions. Within one source file, statics are
// constructed from top to bottom, which fixes first before second.
const SharedStateReset kFirst{&resetFirst};
const SharedStateReset kSecond{&resetSecond};

TEST(SharedStateResetTest, EveryRegisteredResetRunsInRegistrationOrderOnEachCall) {
  calls().clear();
  resetSharedState();
  EXPECT_THAT(calls(), ElementsAre("first", "second"));
  resetSharedState();
  EXPECT_THAT(calls(), ElementsAre("first", "second", "first", "second"));
}

}  // namespace
}  // namespace orb
