// Walking a placement's waterfall: one network per step, for banners, interstitials and rewarded
// ads, and the lookup of a network's adapter.

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "ads/AdJournal.h"
#include "ads/MyAnalytic.h"
#include "ads/PubliController.h"
#include "platform/core/Log.h"

// Holds all that differs between the ad formats, so that one waterfallStep can walk any of them.
// The waterfalls are a pointer to member because they belong to a controller, while the positions
// are a plain pointer to a static vector shared by all controllers.
struct PubliController::Format {
  AdFormat journalFormat;
  std::vector<Waterfall> PubliController::*waterfalls;
  std::vector<int>* positions;
  // Called through a base-class member pointer, which still dispatches virtually to the adapter's
  // own override.
  void (ZeControladorRed::*show)(int);
  bool bannerScenesOnly;
  const char* noSuchPlacementLine;  // followed by the index and the rest of the line
  const char* endLine;
  const char* noAdapterLine;
};

const PubliController::Format PubliController::kBannerFormat{
    AdFormat::Banner,
    &PubliController::ordenBanners,
    &PubliController::indicesCascadaBanner,
    &ZeControladorRed::mostrarBanner,
    true,
    "aaa: El banner ",
    "aaa: La cascada ha terminado sin poder cargar ningún banner",
    "aaa: No hay controlador para la red "};
const PubliController::Format PubliController::kInterstitialFormat{
    AdFormat::Interstitial,
    &PubliController::ordenInters,
    &PubliController::indicesCascadaInter,
    &ZeControladorRed::mostrarInterstitial,
    false,
    "aaa: El inter ",
    "aaa: La cascada ha terminado sin poder cargar ningún inter",
    "No hay controlador para la red "};
const PubliController::Format PubliController::kRewardedFormat{
    AdFormat::Rewarded,
    &PubliController::ordenIncentivados,
    &PubliController::indicesCascadaIncentivados,
    &ZeControladorRed::mostrarIncentivado,
    false,
    "aaa: El incentivado ",
    "aaa: La cascada ha terminado sin poder cargar ningún incentivado",
    "aaa: No hay controlador para la red "};

namespace {

// This form of std::equal also compares lengths, so "Admob" matches "ADMOB" but not "Admob2".
bool sameNetwork(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// Gives the static entry points a controller to work on. The result may be null, already logged,
// and callers must test it.
PubliController* sharedController() {
  PubliController* controller = PubliController::publiController.get();
  if (controller == nullptr) {
    orb::Log::warning("aaa PubliController: No hay ningún PubliController activo");
  }
  return controller;
}

}  // namespace

// More than a quiet test: a bad index is also journalled and logged, so callers can simply return.
// The index has to fit both the waterfalls and the positions, whose sizes are kept separately.
bool PubliController::isValidIndex(const Format& format, int indice) const {
  const bool valid = indice >= 0 &&
                     static_cast<std::size_t>(indice) < (this->*format.waterfalls).size() &&
                     static_cast<std::size_t>(indice) < format.positions->size();
  if (!valid) {
    AdJournal::shared().outcome("no such placement");
    orb::Log::warning(std::string(format.noSuchPlacementLine) + std::to_string(indice) +
                      " que estás intentando cargar no existe.");
  }
  return valid;
}

// Asks one network and returns. The walk goes on when an adapter that cannot serve calls one of
// the cargarSiguiente methods, which comes back here for the next name; a new request sets the
// position to 0 first.
void PubliController::waterfallStep(const Format& format, int indice) {
  const AdJournal::Decision decision(AdJournal::Decision::Kind::HandOn, format.journalFormat,
                                     indice, orb::SceneManager::active().name);
  AdJournal& journal = AdJournal::shared();
  if (!isValidIndex(format, indice)) {
    return;
  }
  const auto i = static_cast<std::size_t>(indice);
  // The position moves on before the adapter is asked, because the adapter may hand on from inside
  // the show call below. With two networks, successive steps read 0 and 1, and the third reads 2
  // and ends the walk.
  const int k = (*format.positions)[i]++;
  const Waterfall& waterfall = (this->*format.waterfalls)[i];
  journal.step(k);
  // An empty optional means no list was read for this placement, which the journal keeps apart
  // from a list that has been used up.
  if (!waterfall) {
    journal.outcome("no waterfall");
    return;
  }
  if (k < 0 || static_cast<std::size_t>(k) >= waterfall->size()) {
    journal.outcome("waterfall ended");
    orb::Log::info(format.endLine);
    return;
  }
  const std::string& name = (*waterfall)[static_cast<std::size_t>(k)];
  ZeControladorRedParent* adapter = getControladorRed(name);
  // Either case stops the walk without trying a further name. The scene is tested at each banner
  // step, so a hand-on that arrives after a scene change does not put a banner where none belongs.
  if (adapter == nullptr || (format.bannerScenesOnly && !checkBanner())) {
    journal.noAdapter(name, adapter == nullptr ? "no adapter" : "not a banner scene");
    orb::Log::info(format.noAdapterLine + name);
    return;
  }
  // Journalled before the call, since the adapter may hand on at once and the next network's
  // entries would otherwise come first.
  journal.asking(name);
  (adapter->*format.show)(indice);
}

// Returns the first live adapter whose name matches, or null after a warning. The pointer is
// borrowed from the handler table, so look it up again for each step instead of keeping it.
ZeControladorRedParent* PubliController::getControladorRed(const std::string& red) {
  if (!manejadoresRedes) {
    orb::Log::warning(
        "aaa PubliController-153: Error obteniendo el controlador para la red: los controladores "
        "de red aún no están inicializados");
    return nullptr;
  }
  for (const orb::Ref<ZeControladorRedParent>& handler : *manejadoresRedes) {
    // A null handler is passed over; set-up leaves one where an object had no adapter.
    if (ZeControladorRedParent* adapter = handler.get();
        adapter != nullptr && sameNetwork(adapter->red, red)) {
      return adapter;
    }
  }
  orb::Log::warning("aaa PubliController-123: No hay ningún manejador de red para " + red);
  return nullptr;
}

// Works on the controller it is called on, whereas the interstitial and rewarded versions are
// static and look up the shared one.
void PubliController::cargarSiguienteBanner(int indice) {
  waterfallStep(kBannerFormat, indice);
}

void PubliController::cargarSiguienteInter(int indice) {
  if (PubliController* controller = sharedController()) {
    controller->waterfallStep(kInterstitialFormat, indice);
  }
}

void PubliController::cargarSiguienteIncentivado(int indice) {
  if (PubliController* controller = sharedController()) {
    controller->waterfallStep(kRewardedFormat, indice);
  }
}

// Setting the position to 0 is what makes this a new request; cargarSiguienteBanner takes the same
// step but leaves the position where it was.
void PubliController::cargarBanner(int indice) {
  const AdJournal::Decision decision(AdJournal::Decision::Kind::Request, AdFormat::Banner, indice,
                                     orb::SceneManager::active().name);
  if (isValidIndex(kBannerFormat, indice)) {
    indicesCascadaBanner[static_cast<std::size_t>(indice)] = 0;
    waterfallStep(kBannerFormat, indice);
  }
}

void PubliController::mostrarIncentivado(int indice) {
  const AdJournal::Decision decision(AdJournal::Decision::Kind::Request, AdFormat::Rewarded, indice,
                                     orb::SceneManager::active().name);
  if (isValidIndex(kRewardedFormat, indice)) {
    indicesCascadaIncentivados[static_cast<std::size_t>(indice)] = 0;
    waterfallStep(kRewardedFormat, indice);
  }
  MyAnalytic::EventShowIncentivado();
}

// No waterfall here: each configured network is asked to load a rewarded ad ahead of time, so that
// several may be ready when mostrarIncentivado walks the list.
void PubliController::cargarIncentivado() {
  journalPreload();
  for (std::size_t i = 0; i < controladoresRedes.size(); ++i) {
    try {
      // Before set-up there is no table to index, so the throw turns into one logged error per
      // network and the loop carries on.
      if (!manejadoresRedes || i >= manejadoresRedes->size()) {
        throw std::runtime_error("los controladores de red aún no están inicializados ");
      }
      (*manejadoresRedes)[i]->cargarIncentivado();
    } catch (const std::exception& e) {
      orb::Log::error(
          std::string("aaa PubliController-91: Error en Controladores Redes, no se puede cargar el "
                      "Incentivado. ") +
          e.what() + "con la red num " + std::to_string(i));
    }
  }
}

// Records the networks with a live adapter; before set-up the list it journals is empty.
void PubliController::journalPreload() const {
  std::vector<std::string> networks;
  if (manejadoresRedes) {
    for (const orb::Ref<ZeControladorRedParent>& handler : *manejadoresRedes) {
      if (const ZeControladorRedParent* adapter = handler.get()) {
        networks.push_back(adapter->red);
      }
    }
  }
  AdJournal::shared().preload(networks);
}
