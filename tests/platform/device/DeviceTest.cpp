/*
 * Checks what Device reports about the system (language, locale, id) and what it does for the game
 * (clipboard, quit flag, opening addresses). The fixture pins the environment to Spanish, and
 * tests then change the environment, the settings or an override between calls on one Device,
 * because it must answer from their current state. An override beats a setting, and a setting
 * beats the environment. DeviceLaunch repeats the setup with real program launching switched on,
 * using a PATH under the test's control.
 */
#include "platform/device/Device.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace orb {
namespace {

namespace fs = std::filesystem;
using L = SystemLanguage;

class DeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    env_.useLang("es_ES.UTF-8");
  }

  // Members are built in this order, and device_ takes settings_ and the folder's path, so it must
  // stay last.
  test::ScopedEnvironment env_;
  test::TempFolder folder_;
  Settings settings_;
  Device device_{settings_, folder_.path()};
};

TEST_F(DeviceTest, LanguageFollowsTheEnvironmentAtEveryCall) {
  EXPECT_EQ(device_.systemLanguage(), L::Spanish);
  env_.set("LANG", "iw_IL.UTF-8");
  EXPECT_EQ(device_.systemLanguage(), L::Hebrew);
  // LANGUAGE outranks LANG: LANG still says iw_IL here, yet the answer is Chinese.
  env_.set("LANGUAGE", "zh_TW");
  EXPECT_EQ(device_.systemLanguage(), L::ChineseTraditional);
  env_.set("LANG", "C.UTF-8");
  env_.unset("LANGUAGE");
  EXPECT_EQ(device_.systemLanguage(), L::Unknown);
}

TEST_F(DeviceTest, LanguageSettingReplacesTheLocaleLanguage) {
  settings_.set("device.language", "english");
  EXPECT_EQ(device_.systemLanguage(), L::English);
  settings_.set("device.language", "ru");
  EXPECT_EQ(device_.systemLanguage(), L::Russian);
  // The language setting leaves the country alone, which still comes from es_ES.
  EXPECT_EQ(device_.countryCode(), "ES");
}

TEST_F(DeviceTest, InvalidLanguageSettingFallsBackToTheLocaleAndIsLoggedOnce) {
  settings_.set("device.language", "Klingon");
  EXPECT_EQ(device_.systemLanguage(), L::Spanish);
  // The second identical query must give the same answer without adding a second log line.
  EXPECT_EQ(device_.systemLanguage(), L::Spanish);
  EXPECT_EQ(Log::count("Klingon"), 1u);
}

TEST_F(DeviceTest, LanguageOverrideWinsOverTheSettingUntilCleared) {
  settings_.set("device.language", "English");
  device_.setLanguageOverride(L::Turkish);
  EXPECT_EQ(device_.systemLanguage(), L::Turkish);
  // nullopt removes the override and uncovers the setting, which was there all along.
  device_.setLanguageOverride(std::nullopt);
  EXPECT_EQ(device_.systemLanguage(), L::English);
}

TEST_F(DeviceTest, LocaleSettingReplacesTheEnvironmentAndTheTestOverrideReplacesBoth) {
  settings_.set("device.locale", "pt_BR");
  EXPECT_EQ(device_.locale(), (Locale{"pt", "BR", ""}));
  EXPECT_EQ(device_.systemLanguage(), L::Portuguese);
  device_.setLocaleOverride("de_AT");
  EXPECT_EQ(device_.countryCode(), "AT");
  // The country went from BR to AT under the override and returns to BR, the setting's value, not
  // to ES from the environment.
  device_.setLocaleOverride(std::nullopt);
  EXPECT_EQ(device_.countryCode(), "BR");
}

TEST_F(DeviceTest, AnEmptyLocaleSettingLeavesTheLocaleToTheEnvironment) {
  settings_.set("device.locale", "");
  EXPECT_EQ(device_.locale(), (Locale{"es", "ES", ""}));
  EXPECT_EQ(device_.countryCode(), "ES");
  EXPECT_EQ(device_.systemLanguage(), L::Spanish);
  // Empty means no setting, but "C" is a real name that parses to a Locale with empty fields, so
  // the environment is not consulted.
  settings_.set("device.locale", "C");
  EXPECT_EQ(device_.locale(), Locale{});
}

struct LocaleCase {
  const char* locale;
  const char* country;
  const char* displayLanguage;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from DeviceTest.
class DeviceLocale : public DeviceTest, public testing::WithParamInterface<LocaleCase> {};

TEST_P(DeviceLocale, GivesTheCountryAsWrittenAndTheLanguageInItself) {
  device_.setLocaleOverride(GetParam().locale);
  ASSERT_TRUE(device_.locale().has_value());
  EXPECT_EQ(device_.countryCode(), GetParam().country);
  EXPECT_EQ(device_.displayLanguage(), GetParam().displayLanguage);
}

// "C" and "POSIX" are valid locales without country or language, so both texts are empty. A
// numeric region such as 419 passes through as the country, and a code with no known name, such as
// xx, is shown as the code itself.
INSTANTIATE_TEST_SUITE_P(
    Locales, DeviceLocale,
    testing::Values(LocaleCase{"es_ES.UTF-8", "ES", "español"}, LocaleCase{"en", "", "English"},
                    LocaleCase{"en_US", "US", "English"}, LocaleCase{"C", "", ""},
                    LocaleCase{"POSIX", "", ""}, LocaleCase{"de_DE", "DE", "Deutsch"},
                    LocaleCase{"pt_BR", "BR", "português"}, LocaleCase{"fr_FR", "FR", "français"},
                    LocaleCase{"ru_RU", "RU", "русский"}, LocaleCase{"tr_TR", "TR", "Türkçe"},
                    LocaleCase{"pl_PL", "PL", "polski"}, LocaleCase{"iw_IL", "IL", "עברית"},
                    LocaleCase{"zh_Hant_TW", "TW", "中文"}, LocaleCase{"es_419", "419", "español"},
                    LocaleCase{"xx_YY", "YY", "xx"}));

TEST_F(DeviceTest, FailedLocaleQueryGivesNoLocaleCountryOrLanguage) {
  device_.setLocaleQueryFails(true);
  // A failed query gives no Locale at all, unlike "C", which gives an empty one; the texts are
  // empty in both cases.
  EXPECT_FALSE(device_.locale().has_value());
  EXPECT_EQ(device_.countryCode(), "");
  EXPECT_EQ(device_.displayLanguage(), "");
  EXPECT_EQ(device_.systemLanguage(), L::Unknown);
  device_.setLocaleQueryFails(false);
  EXPECT_EQ(device_.countryCode(), "ES");
}

TEST_F(DeviceTest, MalformedLocaleNameIsAFailedQueryLoggedOnce) {
  env_.set("LANG", "not a locale");
  EXPECT_FALSE(device_.locale().has_value());
  EXPECT_EQ(device_.systemLanguage(), L::Unknown);
  // Both calls above met the bad name, but only one log line results.
  EXPECT_EQ(Log::count("not a locale"), 1u);
}

TEST_F(DeviceTest, DeviceIdIsKeptAcrossDeviceObjects) {
  std::string id = device_.deviceId();
  EXPECT_EQ(id.size(), 32u);
  Device later(settings_, folder_.path());
  EXPECT_EQ(later.deviceId(), id);
}

TEST_F(DeviceTest, ClipboardKeepsTheLastText) {
  EXPECT_EQ(device_.clipboard(), "");
  device_.setClipboard("uno");
  device_.setClipboard("dos");
  EXPECT_EQ(device_.clipboard(), "dos");
}

TEST_F(DeviceTest, QuitRaisesTheFlagTheHostPolls) {
  EXPECT_FALSE(device_.quitRequested());
  device_.quit();
  EXPECT_TRUE(device_.quitRequested());
}

TEST_F(DeviceTest, AllowedUrlsAreRecordedInOrderAndRefusedOnesLogged) {
  EXPECT_TRUE(device_.openUrl("https://example.com/privacy"));
  EXPECT_FALSE(device_.openUrl("file:///etc/passwd"));
  EXPECT_TRUE(device_.openUrl("market://details?id=com.example"));
  // Three addresses were tried, and the refused one leaves no entry.
  EXPECT_EQ(device_.openedUrls(), (std::vector<std::string>{"https://example.com/privacy",
                                                            "market://details?id=com.example"}));
  EXPECT_TRUE(Log::contains("refused to open the URL \"file:///etc/passwd\""));
}

class DeviceLaunch : public DeviceTest {
 protected:
  void SetUp() override {
    // The base setup comes first because it clears the log and sets the language that these tests
    // also start from.
    DeviceTest::SetUp();
    settings_.set("device.openUrl", "launch");
    fs::create_directory(bin_);
    // PATH holds only this empty folder, so an opener installed on the machine cannot be found
    // unless a test adds a fake one.
    env_.set("PATH", bin_.string());
  }

  // An opener first on PATH that writes the address it was given to `received_`.
  void installFakeOpener() {
    fs::path opener = bin_ / "xdg-open";
    // The script writes under a .tmp name and then renames it, so the final name appears only once
    // the text is complete. Using printf '%s' adds no newline and leaves percent signs and
    // backslashes in the address as they are.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << received_.string()
                          << ".tmp' && mv '" << received_.string() << ".tmp' '"
                          << received_.string() << "'\n";
    ::chmod(opener.c_str(), 0700);
    // The system folders are needed because the script calls mv; bin_ stays in front so that the
    // fake wins over a real xdg-open.
    env_.set("PATH", bin_.string() + ":/usr/bin:/bin");
  }

  // The opener runs on its own, so this polls for its file for up to ten seconds. On a timeout the
  // stream fails to open and the result is empty, which makes the caller's comparison fail.
  std::string waitForReceived() const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(received_) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(received_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // These initialisers may use folder_ because the base class is fully built before them.
  fs::path bin_ = folder_.path() / "bin";
  fs::path received_ = folder_.path() / "received";
};

TEST_F(DeviceLaunch, LaunchModeHandsTheAddressToTheSystemOpener) {
  installFakeOpener();
  // A shell would expand $(id) and split at the ampersand, so an unchanged address shows that none
  // interpreted it.
  EXPECT_TRUE(device_.openUrl("https://example.com/?a=1&b=$(id)"));
  EXPECT_EQ(waitForReceived(), "https://example.com/?a=1&b=$(id)");
  EXPECT_EQ(device_.openedUrls().size(), 1u);
}

TEST_F(DeviceLaunch, MissingOpenerIsLoggedAndReportedAsFailure) {
  EXPECT_FALSE(device_.openUrl("https://example.com"));
  // An address counts as opened only if the opener could be started.
  EXPECT_TRUE(device_.openedUrls().empty());
  EXPECT_TRUE(Log::contains("cannot start xdg-open"));
}

}  // namespace
}  // namespace orb
