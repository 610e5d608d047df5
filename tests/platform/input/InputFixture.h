#pragma once

#include <gtest/gtest.h>

#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "tests/support/TestHost.h"

namespace orb::test {

// A test host whose input stage starts each frame of an installed Input service.
class InputFixture : public ::testing::Test {
 protected:
  InputFixture() {
    host.host().stages().input = [this] { input.beginFrame(); };
  }

  Input input;
  TestHost host;
  // After the host, which installs an Input of its own.
  ScopedService<Input> installedInput{input};
};

}  // namespace orb::test
