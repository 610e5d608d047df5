/*
 * Checks that MappedFile exposes a regular file's bytes and that open returns null for a file it
 * cannot map or that exceeds the given limit.
 */
#include "platform/ui/gles/MappedFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

TEST(MappedFileTest, MapsARegularFileAndRefusesWhatItCannot) {
  TempFolder folder;
  const auto write = [&](const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the path is used.
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    return folder.path() / name;
  };
  const auto font = write("font.ttf", "glyphs");
  const std::unique_ptr<MappedFile> mapped = MappedFile::open(font, 64);
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size()), "glyphs");

  struct Refused {
    const char* why;
    std::filesystem::path file;
    std::size_t largest;
  };
  // The last case reuses the six-byte font with a limit of 5, one byte too few.
  const Refused cases[] = {
      {"missing", folder.path() / "none.ttf", 64},
      {"a folder", folder.path(), 64},
      {"empty", write("empty.ttf", ""), 64},
      {"too large", font, 5},
  };
  for (const Refused& c : cases) {
    EXPECT_EQ(MappedFile::open(c.file, c.largest), nullptr) << c.why;
  }
}

}  // namespace
}  // namespace orb::test
