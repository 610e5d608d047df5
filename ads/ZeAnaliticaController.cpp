/*
 * Gathers the app id, version, device id and country into static fields, and starts or reactivates
 * the social SDK. The SDK part runs in awake and does not depend on the data part, which runs in
 * start and is skipped once an earlier instance has completed it. The SDK's callbacks are static,
 * so they need no living instance. The static fields hold their defaults until start has run, so
 * code that reads them should come after it.
 */
#include "ads/ZeAnaliticaController.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/SharedStateReset.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/sdk/SocialSdk.h"

namespace {

using orb::SystemLanguage;

struct LanguageCode {
  SystemLanguage language;
  const char* code;
};

// Every language the servers know; any other gives English.
constexpr LanguageCode kLanguageCodes[] = {
    {SystemLanguage::Afrikaans, "AF"},  {SystemLanguage::Arabic, "AR"},
    {SystemLanguage::Basque, "EU"},     {SystemLanguage::Belarusian, "BY"},
    {SystemLanguage::Bulgarian, "BG"},  {SystemLanguage::Catalan, "CA"},
    {SystemLanguage::Chinese, "ZH"},    {SystemLanguage::Czech, "CS"},
    {SystemLanguage::Danish, "DA"},     {SystemLanguage::Dutch, "NL"},
    {SystemLanguage::English, "EN"},    {SystemLanguage::Estonian, "ET"},
    {SystemLanguage::Faroese, "FO"},    {SystemLanguage::Finnish, "FI"},
    {SystemLanguage::French, "FR"},     {SystemLanguage::German, "DE"},
    {SystemLanguage::Greek, "EL"},      {SystemLanguage::Hebrew, "IW"},
    {SystemLanguage::Hungarian, "HU"},  {SystemLanguage::Icelandic, "IS"},
    {SystemLanguage::Indonesian, "IN"}, {SystemLanguage::Italian, "IT"},
    {SystemLanguage::Japanese, "JA"},   {SystemLanguage::Korean, "KO"},
    {SystemLanguage::Latvian, "LV"},    {SystemLanguage::Lithuanian, "LT"},
    {SystemLanguage::Norwegian, "NO"},  {SystemLanguage::Polish, "PL"},
    {SystemLanguage::Portuguese, "PT"}, {SystemLanguage::Romanian, "RO"},
    {SystemLanguage::Russian, "RU"},    {SystemLanguage::SerboCroatian, "SH"},
    {SystemLanguage::Slovak, "SK"},     {SystemLanguage::Slovenian, "SL"},
    {SystemLanguage::Spanish, "ES"},    {SystemLanguage::Swedish, "SV"},
    {SystemLanguage::Thai, "TH"},       {SystemLanguage::Turkish, "TR"},
    {SystemLanguage::Ukrainian, "UK"},  {SystemLanguage::Vietnamese, "VI"},
};

// A linear search that falls back to English. Some entries are older codes, such as IW for Hebrew
// and IN for Indonesian, so replacing them with the current ones would change what callers
// receive. The result points to a string literal and needs no freeing.
const char* codeOf(SystemLanguage language) {
  for (const LanguageCode& entry : kLanguageCodes) {
    if (entry.language == language) {
      return entry.code;
    }
  }
  return "EN";
}

const orb::SharedStateReset kReset{&ZeAnaliticaController::resetSharedState};

}  // namespace

int ZeAnaliticaController::IDApp = 0;
std::string ZeAnaliticaController::Version = "1";
std::string ZeAnaliticaController::pais = "00";
std::string ZeAnaliticaController::id_telefono;
bool ZeAnaliticaController::inicializada = false;

// Repeats the initial values of the definitions above; change both together, or a reset would
// differ from a fresh start.
void ZeAnaliticaController::resetSharedState() {
  IDApp = 0;
  Version = "1";
  pais = "00";
  id_telefono.clear();
  inicializada = false;
}

std::string ZeAnaliticaController::Get2LetterISOCodeFromSystemLanguage() {
  return codeOf(orb::Service<orb::Device>::get().systemLanguage());
}

// If the SDK is already running, the app is activated directly; otherwise activation waits for
// InitCallback. A missing SDK is logged and leaves start unaffected.
void ZeAnaliticaController::awake() {
  orb::SocialSdk* sdk = orb::Service<orb::SocialSdk>::tryGet();
  if (sdk == nullptr) {
    orb::Log::warning("ZeAnaliticaController: no social SDK to initialise");
    return;
  }
  if (sdk->isInitialized()) {
    sdk->activateApp();
  } else {
    sdk->initialize(&ZeAnaliticaController::InitCallback, &ZeAnaliticaController::HideCallback);
  }
}

// The flag stays false when the locale could not be read, so the start of a later instance tries
// again.
void ZeAnaliticaController::start() {
  if (!inicializada) {
    inicializarDatos();
  }
}

// Copies this instance's AppID and VersionCode into the shared fields, then asks the device for
// the rest. Everything but the country is set before the locale is read, so a failure there still
// leaves the ids usable.
void ZeAnaliticaController::inicializarDatos() {
  orb::Device& device = orb::Service<orb::Device>::get();
  IDApp = AppID;
  Version = VersionCode;
  id_telefono = device.deviceId();
  // Set back first so that a failed read gives "00" and not a country left from an earlier
  // attempt.
  pais = "00";
  std::optional<orb::Locale> locale = device.locale();
  if (!locale) {
    orb::Log::error("ZeAnaliticaController: Could not read the default locale; pais stays 00");
    return;
  }
  pais = locale->country;
  inicializada = true;
}

// The callback carries no result, so the SDK is asked again whether it really started before the
// app is activated.
void ZeAnaliticaController::InitCallback() {
  orb::SocialSdk* sdk = orb::Service<orb::SocialSdk>::tryGet();
  if (sdk != nullptr && sdk->isInitialized()) {
    sdk->activateApp();
  } else {
    orb::Log::error("ZeAnaliticaController: Failed to Initialize the social SDK");
  }
}

// Stops game time while the SDK hides the game. Coming back sets the scale to 1, not to the value
// before, so a game running at 0.5 resumes at full speed.
void ZeAnaliticaController::HideCallback(bool isGameShown) {
  orb::Time::setTimeScale(isGameShown ? 1 : 0);
}
