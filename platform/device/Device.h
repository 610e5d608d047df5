#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/device/DeviceIdStore.h"
#include "platform/device/Locale.h"
#include "platform/device/SystemLanguage.h"

namespace orb {

// What the game asks of the device it runs on: the language and region, a stable private id,
// the clipboard, opening a web or store page, and asking to quit. Installed as
// Service<Device> by the host; main thread only.
//
// Settings read (at every call, so a changed setting applies at once):
//   "device.language" — a language name or code that replaces the locale's language;
//   "device.locale"   — a locale name ("es_ES") that replaces the environment's; empty (the
//                       default) or absent leaves it to the environment;
//   "device.openUrl"  — "launch" hands addresses to the system opener; anything else, and the
//                       default, only records them (headless runs and tests open nothing).
class Device {
 public:
  // `settings` must outlive the device. `dataFolder` holds the device id file.
  Device(const Settings& settings, std::filesystem::path dataFolder);

  // The device language, worked out afresh at each call: the test override, else a valid
  // "device.language" setting (an invalid one is logged once), else the locale's language.
  // `Unknown` when there is no locale or it names a language not listed.
  SystemLanguage systemLanguage() const;
  // Tests: a fixed device language; std::nullopt returns to the setting and the locale.
  void setLanguageOverride(std::optional<SystemLanguage> language);

  // The platform's current locale: the test override, else a non-empty "device.locale", else
  // the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). An empty locale (no language, no
  // country) for "C"/"POSIX" or nothing set. Nothing when the query fails: a malformed locale
  // name (logged once per name), or a failure made by `setLocaleQueryFails`.
  std::optional<Locale> locale() const;
  // Tests: a locale name read like "device.locale"; std::nullopt returns to the setting and the
  // environment.
  void setLocaleOverride(std::optional<std::string> name);
  // Tests: make every locale query fail, as a platform whose locale service is unavailable.
  void setLocaleQueryFails(bool fails);

  // The locale's country code as given ("ES"); empty when the locale has none or the query
  // fails.
  std::string countryCode() const;
  // The locale language's name in that language ("español", "English", "português"); the bare
  // code for a language it has no name for; empty when there is no language or the query fails.
  std::string displayLanguage() const;

  // The secure device id (see DeviceIdStore): 32 hex characters, the same in every run.
  std::string deviceId();

  // The clipboard, inside this process only.
  void setClipboard(std::string text) { clipboard_ = std::move(text); }
  const std::string& clipboard() const { return clipboard_; }

  // Opens a web or store page (see isOpenableUrl for what is allowed). Refused addresses are
  // logged and give false. In "launch" mode the system opener (xdg-open) is started directly,
  // without a shell; a failure to start it is logged and gives false. True when the address
  // was opened or recorded.
  bool openUrl(std::string_view url);
  // Every address opened or recorded, oldest first.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // Asks the game to end: the application checks `quitRequested()` after every frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  std::optional<SystemLanguage> configuredLanguage() const;
  std::optional<Locale> parseLocale(const std::string& name) const;

  const Settings& settings_;
  DeviceIdStore idStore_;
  std::optional<SystemLanguage> languageOverride_;
  std::optional<std::string> localeOverride_;
  bool localeQueryFails_ = false;
  std::string clipboard_;
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
  // The last bad values logged, so a value read every frame is reported once.
  mutable std::string loggedBadLanguage_;
  mutable std::string loggedBadLocale_;
};

}  // namespace orb
