#include <gtest/gtest.h>

#include "platform/core/Service.h"

namespace orb::test {
namespace {

// A service type of this test alone, so no other test's instances are in the way.
struct Counter {
  int id = 0;
};

// Each test starts and ends with no counter installed.
class ScopedServiceTest : public ::testing::Test {
 protected:
  ~ScopedServiceTest() override { Service<Counter>::install(nullptr); }

  static const Counter* installed() { return Service<Counter>::tryGet(); }

  Counter first{1};
  Counter second{2};
};

TEST_F(ScopedServiceTest, WithNothingBeforeItInstallsThenLeavesNone) {
  ASSERT_EQ(installed(), nullptr);
  {
    ScopedService<Counter> scope(first);
    EXPECT_EQ(installed(), &first);
    EXPECT_EQ(Service<Counter>::get().id, 1);
  }
  EXPECT_EQ(installed(), nullptr);
}

TEST_F(ScopedServiceTest, PutsBackTheInstanceInstalledBefore) {
  Service<Counter>::install(&first);
  {
    ScopedService<Counter> scope(second);
    EXPECT_EQ(installed(), &second);
  }
  EXPECT_EQ(installed(), &first);
}

TEST_F(ScopedServiceTest, NestedScopesRestoreInnermostFirst) {
  Counter third{3};
  {
    ScopedService<Counter> outer(first);
    {
      ScopedService<Counter> middle(second);
      {
        ScopedService<Counter> inner(third);
        EXPECT_EQ(installed(), &third);
      }
      EXPECT_EQ(installed(), &second);
    }
    EXPECT_EQ(installed(), &first);
  }
  EXPECT_EQ(installed(), nullptr);
}

// A test may remove the scoped instance to check how components cope without the service; the
// one from before still comes back.
TEST_F(ScopedServiceTest, InstanceRemovedInsideTheScopeStillGivesBackThePrevious) {
  Service<Counter>::install(&first);
  {
    ScopedService<Counter> scope(second);
    Service<Counter>::uninstall(&second);
    EXPECT_EQ(installed(), nullptr);
  }
  EXPECT_EQ(installed(), &first);
}

}  // namespace
}  // namespace orb::test
