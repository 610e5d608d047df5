/*
 * Checks how HttpOptions::fromSettings turns text settings into request limits. A missing key
 * leaves the default, a usable value replaces it, and an unusable one falls back to the default
 * and leaves a log message naming the key.
 */
#include "platform/net/HttpOptions.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace orb {
namespace {

TEST(HttpOptions, DefaultsHoldWhenNoSettingIsGiven) {
  const HttpOptions o = HttpOptions::fromSettings(Settings{});
  EXPECT_EQ(o.connectTimeoutSeconds, 5);
  EXPECT_EQ(o.totalTimeoutSeconds, 15);
  EXPECT_EQ(o.lowSpeedBytesPerSecond, 100);
  EXPECT_EQ(o.lowSpeedSeconds, 10);
  EXPECT_EQ(o.maxBodyBytes, 1024u * 1024u);
  EXPECT_EQ(o.maxRedirects, 3);
}

// Each value differs from its default, so a key that is not read shows up. Zero is valid for
// maxRedirects, though not for the timeouts below.
TEST(HttpOptions, EverySettingIsRead) {
  Settings s;
  s.set("net.connectTimeoutSeconds", "2.5");
  s.set("net.totalTimeoutSeconds", "30");
  s.set("net.lowSpeedBytesPerSecond", "50");
  s.set("net.lowSpeedSeconds", "20");
  s.set("net.maxBodyBytes", "4096");
  s.set("net.maxRedirects", "0");
  const HttpOptions o = HttpOptions::fromSettings(s);
  EXPECT_EQ(o.connectTimeoutSeconds, 2.5);
  EXPECT_EQ(o.totalTimeoutSeconds, 30);
  EXPECT_EQ(o.lowSpeedBytesPerSecond, 50);
  EXPECT_EQ(o.lowSpeedSeconds, 20);
  EXPECT_EQ(o.maxBodyBytes, 4096u);
  EXPECT_EQ(o.maxRedirects, 0);
}

// Some rows are numbers and still unusable: nan and 1e300 as a timeout, or 1.5 as a count of
// bytes.
TEST(HttpOptions, UnusableSettingKeepsTheDefaultAndIsLogged) {
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"net.connectTimeoutSeconds", "0"},  {"net.totalTimeoutSeconds", "-1"},
      {"net.totalTimeoutSeconds", "nan"},  {"net.totalTimeoutSeconds", "1e300"},
      {"net.lowSpeedBytesPerSecond", "0"}, {"net.lowSpeedSeconds", "ten"},
      {"net.maxBodyBytes", "-1"},          {"net.maxBodyBytes", "1.5"},
      {"net.maxRedirects", "-1"},
  };
  const HttpOptions defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    // The log is shared and some keys occur in several rows, so a message left by an earlier row
    // could satisfy the check.
    Log::clear();
    Settings s;
    s.set(c.key, c.value);
    const HttpOptions o = HttpOptions::fromSettings(s);
    // Comparing the whole struct also shows that a bad value disturbs no other option.
    EXPECT_EQ(o, defaults);
    EXPECT_TRUE(Log::contains(c.key));
  }
}

}  // namespace
}  // namespace orb
