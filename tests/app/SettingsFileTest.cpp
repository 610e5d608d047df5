/*
 * Checks how SettingsFile flattens a JSON object into dotted keys with text values, remembers
 * which values were numbers and explains what it refuses. Most tests give parse() a text and a
 * name to use in its messages; the last one goes through read() and real files. Failure shows as
 * an empty result with the reason in error.
 */
#include "app/SettingsFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/json/Json.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// `depth` objects, each the only member of the one around it, around the number 1.
std::string nestedObjects(int depth) {
  // A depth of 2 gives {"a":{"a":1}}.
  std::string text;
  for (int i = 0; i < depth; ++i) {
    text += "{\"a\":";
  }
  return text + "1" + std::string(static_cast<std::size_t>(depth), '}');
}

TEST(SettingsFileTest, NestedObjectsFlattenToDottedKeysAndNumbersAreKnown) {
  std::string error;
  const auto file = SettingsFile::parse(R"({"appId": 41, "versionCode": "1", "gone": null,
      "net": {"timeout": 2.5, "on": true, "hosts": ["a", "b"]}, "empty": {}})",
                                        "test", error);
  ASSERT_TRUE(file) << error;
  // The whole map is compared, so this also shows that null and an empty object leave no key
  // behind. An array is not flattened but kept as one compact JSON text.
  EXPECT_EQ(file->values().all(),
            (std::map<std::string, std::string>{{"appId", "41"},
                                                {"versionCode", "1"},
                                                {"net.timeout", "2.5"},
                                                {"net.on", "true"},
                                                {"net.hosts", R"(["a","b"])"}}));
  EXPECT_TRUE(file->isNumber("appId"));
  EXPECT_TRUE(file->isNumber("net.timeout"));
  // The quotes decide: "1" looks like a number but was written as a string.
  EXPECT_FALSE(file->isNumber("versionCode"));
  EXPECT_FALSE(file->isNumber("net.on"));

  // Applying a file overwrites the keys it has, here 7 with 41, and leaves the others as they
  // were.
  orb::Settings settings;
  settings.set("appId", "7");
  settings.set("other", "kept");
  file->applyTo(settings);
  EXPECT_EQ(settings.getString("appId"), "41");
  EXPECT_EQ(settings.getString("other"), "kept");
}

struct BadText {
  std::string text;
  // The part of the message that follows the file's name. It is matched as a substring, so the
  // JSON parser's further wording does not matter.
  std::string error;
};

// Names each case by the start of its text in test listings.
void PrintTo(const BadText& c, std::ostream* os) {
  *os << '"' << c.text.substr(0, 24) << (c.text.size() > 24 ? "...\"" : "\"");
}

class SettingsFileErrorTest : public ::testing::TestWithParam<BadText> {};

TEST_P(SettingsFileErrorTest, IsRefusedWithAReasonThatLocatesIt) {
  std::string error;
  EXPECT_FALSE(SettingsFile::parse(GetParam().text, "my.json", error));
  EXPECT_THAT(error, HasSubstr("the settings file my.json " + GetParam().error));
}

// The positions count from 1 and point at the character that cannot follow: in {"a": 1,} that is
// the closing brace, the ninth. The nesting cases start one level past the cap and go on to
// 100000, as objects and as arrays, where a reader that recursed without a limit could run out of
// stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileErrorTest,
    ::testing::Values(
        BadText{"{\n  \"appId\": 41,\n  oops\n}",
                "is not valid JSON: parse error at line 3, column 3"},
        BadText{"{\"a\": 1,}", "is not valid JSON: parse error at line 1, column 9"},
        BadText{"{\"a\": 1} x", "is not valid JSON: parse error at line 1, column 10"},
        BadText{"", "is not valid JSON: parse error at line 1, column 1"},
        BadText{"[1, 2]", "is not a JSON object"}, BadText{"\"text\"", "is not a JSON object"},
        BadText{nestedObjects(orb::Json::kMaxDepth + 1),
                "nests objects and arrays deeper than 64 levels"},
        BadText{"{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
                "nests objects and arrays deeper than 64 levels"},
        BadText{nestedObjects(100000), "nests objects and arrays deeper than 64 levels"}));

// The counterpart of the refused kMaxDepth + 1 above: together they fix the cap to the exact
// level.
TEST(SettingsFileTest, NestingUpToTheReadersCapIsRead) {
  std::string error;
  const auto file = SettingsFile::parse(nestedObjects(orb::Json::kMaxDepth), "test", error);
  ASSERT_TRUE(file) << error;
  std::string key = "a";
  // Starts at 1 because key already holds the first part, so it ends with kMaxDepth parts; a depth
  // of 3 would give a.a.a.
  for (int i = 1; i < orb::Json::kMaxDepth; ++i) {
    key += ".a";
  }
  EXPECT_EQ(file->values().getString(key), "1");
}

TEST(SettingsFileTest, ReadingSaysWhenThereIsNoFileToRead) {
  const orb::test::TempFolder folder;
  std::string error;
  EXPECT_FALSE(SettingsFile::read(folder.path() / "missing.json", error));
  EXPECT_THAT(error, HasSubstr("cannot read the settings file"));
  // A folder exists but cannot be read as a file, so it gets a message of its own.
  EXPECT_FALSE(SettingsFile::read(folder.path(), error));
  EXPECT_EQ(error, "the settings file " + folder.path().string() + " is a folder, not a file");
  // The unnamed stream closes at the end of the statement, so the text is on disk before read()
  // opens the file.
  std::ofstream(folder.path() / "good.json") << R"({"a": {"b": "c"}})";
  const auto file = SettingsFile::read(folder.path() / "good.json", error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->values().getString("a.b"), "c");
}

}  // namespace
