/*
 * Works out the device language and locale by trying sources in order: a test override, then a
 * setting, then the environment. Locale names from all three go through parseLocale(), so the
 * country, the display language and the fallback for the system language share one result and one
 * failure path. The const queries change nothing but the last bad names logged. Opening a page is
 * a check, an optional launch, then a record.
 */
#include "platform/device/Device.h"

#include "platform/core/Log.h"
#include "platform/device/LanguageNames.h"
#include "platform/device/UrlLauncher.h"
#include "platform/device/UrlPolicy.h"

namespace orb {
namespace {

constexpr const char* kLanguageKey = "device.language";
constexpr const char* kLocaleKey = "device.locale";
constexpr const char* kOpenUrlKey = "device.openUrl";
constexpr const char* kOpener = "xdg-open";

}  // namespace

Device::Device(const Settings& settings, std::filesystem::path dataFolder)
    : settings_(settings), idStore_(std::move(dataFolder)) {}

SystemLanguage Device::systemLanguage() const {
  // Presence decides, not value: an override of Unknown is returned as it is and does not fall
  // through to the setting.
  if (languageOverride_) {
    return *languageOverride_;
  }
  if (std::optional<SystemLanguage> configured = configuredLanguage()) {
    return *configured;
  }
  std::optional<Locale> current = locale();
  return current ? languageOf(*current) : SystemLanguage::Unknown;
}

void Device::setLanguageOverride(std::optional<SystemLanguage> language) {
  languageOverride_ = language;
}

std::optional<SystemLanguage> Device::configuredLanguage() const {
  std::string name = settings_.getString(kLanguageKey);
  if (name.empty()) {
    return std::nullopt;
  }
  std::optional<SystemLanguage> language = languageFromName(name);
  if (!language && name != loggedBadLanguage_) {
    loggedBadLanguage_ = name;
    Log::warning("Device: the setting " + std::string(kLanguageKey) + " \"" + name +
                 "\" names no known language; using the locale's");
  }
  return language;
}

std::optional<Locale> Device::locale() const {
  // Tested before the override, so a forced failure wins even when a locale override is set.
  if (localeQueryFails_) {
    return std::nullopt;
  }
  if (localeOverride_) {
    // An override of "" is parsed as an empty locale; unlike an empty setting, it does not fall
    // back to the environment.
    return parseLocale(*localeOverride_);
  }
  // An empty setting is the shipped default: it leaves the locale to the environment.
  const std::string configured = settings_.getString(kLocaleKey);
  return parseLocale(configured.empty() ? Locale::environmentName() : configured);
}

std::optional<Locale> Device::parseLocale(const std::string& name) const {
  std::optional<Locale> parsed = Locale::parse(name);
  if (!parsed && name != loggedBadLocale_) {
    loggedBadLocale_ = name;
    Log::warning("Device: cannot read the locale name \"" + name + "\"");
  }
  return parsed;
}

void Device::setLocaleOverride(std::optional<std::string> name) {
  localeOverride_ = std::move(name);
}

void Device::setLocaleQueryFails(bool fails) {
  localeQueryFails_ = fails;
}

std::string Device::countryCode() const {
  std::optional<Locale> current = locale();
  return current ? current->country : std::string();
}

std::string Device::displayLanguage() const {
  std::optional<Locale> current = locale();
  if (!current) {
    return {};
  }
  std::string_view name = nativeLanguageName(current->language);
  // The table has no entry for "", so a locale without a language gives an empty string here too.
  return name.empty() ? current->language : std::string(name);
}

std::string Device::deviceId() {
  return idStore_.id();
}

bool Device::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    Log::warning("Device: refused to open the URL \"" + printableUrl(url) + "\"");
    return false;
  }
  std::string address(url);
  bool launch = settings_.getString(kOpenUrlKey) == "launch";
  std::string error;
  // Outside launch mode the && stops before launchDetached(), and the address goes straight on to
  // be recorded.
  if (launch && !launchDetached(kOpener, address, error)) {
    Log::error("Device: cannot start " + std::string(kOpener) + " for " + address + ": " + error);
    return false;
  }
  // Log before the move below, which leaves `address` with unspecified contents.
  Log::info("Device: open the URL " + address + (launch ? "" : " (recorded only)"));
  openedUrls_.push_back(std::move(address));
  return true;
}

}  // namespace orb
