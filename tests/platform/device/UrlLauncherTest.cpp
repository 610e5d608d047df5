/*
 * Starts real programs through launchDetached and judges them by what they leave on disk, or by
 * the error text when nothing could be started.
 */
#include "platform/device/UrlLauncher.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

// The launched program runs detached, so its effect shows up a little later.
bool appears(const fs::path& path) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(UrlLauncher, PassesTheArgumentVerbatimWithoutAShell) {
  test::TempFolder folder;
  // A shell would split this name at the semicolon and run the touch inside it, leaving files
  // called "a" or "pwned"; passed verbatim, it makes one oddly named file.
  fs::path target = folder.path() / "a;b $(touch pwned) `x` 'q'";
  std::string error;
  ASSERT_TRUE(launchDetached("touch", target.string(), error)) << error;
  EXPECT_TRUE(appears(target));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(folder.path() / "a"));
}

TEST(UrlLauncher, ProgramThatCannotBeStartedReportsFailure) {
  std::string error;
  // Detaching must not hide a failed start from the caller.
  EXPECT_FALSE(launchDetached("/nonexistent/orb-opener", "http://x", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orb
