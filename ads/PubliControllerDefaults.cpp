// The default placement tables and the device's country and language codes.

#include <algorithm>
#include <cctype>

#include "ads/PubliController.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/device/Device.h"

namespace {

// What the default placements of one kind have in common.
struct DefaultPlacement {
  // fillDefaults appends a number counted from 1, so the first banner's id is
  // "PorDefecto-Banner-728x90px-1".
  const char* idPrefix;
  const char* kind;
  int width;
  int height;
  const char* description;
};

constexpr DefaultPlacement kDefaultBanner{"PorDefecto-Banner-728x90px-", "Banner", 728, 90,
                                          "Banner"};
constexpr DefaultPlacement kDefaultInterstitial{"PorDefecto-Interstitial-720x1080px-",
                                                "Interstitial", 720, 1080, "Interstitial"};
constexpr DefaultPlacement kDefaultRewarded{"PorDefecto-Incentivado-720x1080px-", "Incentivado",
                                            720, 1080, "Incentivados"};
constexpr DefaultPlacement kDefaultNative{"PorDefecto-Nativo-720x720px-", "Nativo", 720, 720,
                                          "Nativos"};

// Rebuilds the three tables of one kind with one row per order, so that the same index fits all of
// them. The order "Admob-Nuestra" gives the waterfall {"Admob", "Nuestra"}, a placement whose id
// ends in 1, and position 0. No orders leave all three empty.
void fillDefaults(const DefaultPlacement& kind, const std::vector<std::string>& orders,
                  std::vector<PubliController::Waterfall>& waterfalls,
                  std::vector<ZeUbicacion>& placements, std::vector<int>& positions) {
  waterfalls.clear();
  placements.clear();
  positions.assign(orders.size(), 0);
  for (std::size_t j = 0; j < orders.size(); ++j) {
    std::vector<std::string> order = PubliController::dividirRedes(orders[j]);
    // Copies the list, and must stay ahead of the next statement, which moves it away.
    waterfalls.emplace_back(order);
    placements.emplace_back(std::string(kind.idPrefix) + std::to_string(j + 1), kind.kind,
                            kind.width, kind.height, std::move(order), kind.description, false);
  }
}

// The first `count` characters of UTF-8 text, never cutting one in two.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
    ++end;
    // In UTF-8, bytes of the form 10xxxxxx continue a character, so they are taken along with its
    // first byte. For "ñu" and a count of 2, the end lands after three bytes.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
      ++end;
    }
  }
  return text.substr(0, end);
}

// Counts the bytes that begin a character, which is why continuation bytes are left out.
std::size_t countCharacters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Two characters of `code`, or "00" when there are fewer.
std::string twoLetterCode(const std::string& code, int (*caseOf)(int)) {
  // Cut first, then counted: "p" and "" give "00", while "Português" with tolower gives "po".
  std::string two = firstCharacters(code, 2);
  if (countCharacters(two) < 2) {
    return "00";
  }
  std::transform(two.begin(), two.end(), two.begin(), [caseOf](char c) {
    // Just ASCII bytes go through caseOf. The bytes of a longer character may be negative as char,
    // which toupper and tolower do not accept, and changing one would break the character.
    return static_cast<unsigned char>(c) < 0x80 ? static_cast<char>(caseOf(c)) : c;
  });
  return two;
}

// The device's locale; none, logged under `marker`, when it cannot be read.
std::optional<orb::Locale> deviceLocale(const orb::Device* device, const char* marker) {
  // A missing device and an unreadable locale end the same way, so callers need one test for both.
  std::optional<orb::Locale> locale = device == nullptr ? std::nullopt : device->locale();
  if (!locale) {
    orb::Log::warning(std::string(marker) +
                      " no se pudo leer la configuración regional del dispositivo");
  }
  return locale;
}

}  // namespace

// Run by start before the reply is read. The number of default orders of a kind fixes how many
// placements of that kind the reply can fill.
void PubliController::inicializarVariablesPorDefecto() {
  pais = getPaisAndroid();
  idioma = getIdiomaAndroid();
  fillDefaults(kDefaultBanner, ordenPorDefectoBanners, ordenBanners, ubicacionesBanners,
               indicesCascadaBanner);
  fillDefaults(kDefaultInterstitial, ordenPorDefectoInters, ordenInters, ubicacionesInters,
               indicesCascadaInter);
  fillDefaults(kDefaultRewarded, ordenPorDefectoIncentivados, ordenIncentivados,
               ubicacionesIncentivados, indicesCascadaIncentivados);
  fillDefaults(kDefaultNative, ordenPorDefectoNativos, ordenNativos, ubicacionesNativos,
               indicesCascadanativos);
}

std::string PubliController::getPaisAndroid() {
  const std::optional<orb::Locale> locale =
      deviceLocale(orb::Service<orb::Device>::tryGet(), "aaa: 1654781");
  return locale ? twoLetterCode(locale->country, ::toupper) : "00";
}

std::string PubliController::getIdiomaAndroid() {
  const orb::Device* device = orb::Service<orb::Device>::tryGet();
  // The locale's contents are not used here. The test returns early when there is no device, which
  // makes the dereference below valid.
  if (!deviceLocale(device, "aaa: 1654782")) {
    return "00";
  }
  // The language's own name, so Portuguese gives "po", as the servers expect.
  return twoLetterCode(device->displayLanguage(), ::tolower);
}
