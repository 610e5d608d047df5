/*
 * Checks that assertion failures inside Recast and Detour become log lines. The handlers set by
 * install() hold each message, from whichever thread it comes, until flush() writes it to the log.
 */
#include "platform/nav/NavAssert.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Log.h"

// NOTE: declared by the library headers only without NDEBUG; the libraries always export them.
using AssertHandler = void (*)(const char* expression, const char* file, int line);
AssertHandler dtAssertFailGetCustom();
AssertHandler rcAssertFailGetCustom();

namespace orb {
namespace {

TEST(NavAssertTest, LibraryAssertionsAreLoggedOnTheMainThreadInsteadOfAborting) {
  NavAssert::install();
  ASSERT_NE(dtAssertFailGetCustom(), nullptr);
  ASSERT_NE(rcAssertFailGetCustom(), nullptr);
  Log::clear();

  // Mesh builds run on workers, so one failure is raised off the main thread.
  std::thread build([] { rcAssertFailGetCustom()("npath > 0", "RecastMesh.cpp", 12); });
  build.join();
  dtAssertFailGetCustom()("npath < m_maxPath", "DetourPathCorridor.cpp", 34);
  EXPECT_FALSE(Log::contains("assertion failed"));
  NavAssert::flush();

  EXPECT_TRUE(Log::contains("Recast assertion failed: npath > 0 (RecastMesh.cpp:12)"));
  EXPECT_TRUE(
      Log::contains("Detour assertion failed: npath < m_maxPath (DetourPathCorridor.cpp:34)"));
  // A flush empties the queue, so a second one must not log the two messages again.
  NavAssert::flush();
  EXPECT_EQ(Log::count("assertion failed"), 2u);
}

}  // namespace
}  // namespace orb
