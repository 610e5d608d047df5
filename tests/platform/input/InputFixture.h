#pragma once

#include <gtest/gtest.h>

#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "tests/support/TestHost.h"

namespace orb::test {

// A test host whose input stage starts each frame of an installed Input service.
class InputFixture : public ::testing::Test {
 public:
  ~InputFixture() override { Service<Input>::uninstall(&input); }

 protected:
  InputFixture() {
    Service<Input>::install(&input);
    host.host().stages().input = [this] { input.beginFrame(); };
  }

  Input input;
  TestHost host;
};

}  // namespace orb::test
