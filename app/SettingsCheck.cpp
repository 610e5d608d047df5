/*
 * Validates the app id first and stops there when it is bad, so the server addresses are changed
 * only once that check has passed.
 */
#include "app/SettingsCheck.h"

#include <array>
#include <charconv>

#include "app/EmbeddedServer.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kAppIdKey = "appId";
constexpr std::array<const char*, 2> kServerKeys = {EmbeddedServer::kSettingKey, "houseads.server"};

bool isWholeNumber(const std::string& text) {
  int value = 0;
  // from_chars reports overflow and refuses a leading space or plus sign, and the end test refuses
  // trailing text: "12" passes, "12a" and "3000000000" do not.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

void addTrailingSlash(orb::Settings& settings, const std::string& key) {
  const std::string address = settings.getString(key);
  // The embedded-server keyword is not an address, so a slash would turn it into a different
  // value.
  if (address.empty() || address == EmbeddedServer::kEmbedded || address.ends_with('/')) {
    return;
  }
  settings.set(key, address + "/");
  orb::Log::info("Settings: " + key + " \"" + address + "\" ends without \"/\"; using " + address +
                 "/");
}

}  // namespace

bool checkSettings(orb::Settings& settings, std::string& error) {
  if (settings.has(kAppIdKey) && !isWholeNumber(settings.getString(kAppIdKey))) {
    error = "the setting " + std::string(kAppIdKey) + " needs a whole number, not '" +
            settings.getString(kAppIdKey) + "'";
    return false;
  }
  for (const char* key : kServerKeys) {
    addTrailingSlash(settings, key);
  }
  return true;
}
