// Interstitial requests and their spacing in time, on the clock behind `Time_now`.

#include <chrono>
#include <climits>
#include <cmath>

#include "ads/AdJournal.h"
#include "ads/PubliController.h"

namespace {

// Process-wide like `Time_now` itself, which is static and works with no controller made; the
// shared-state reset empties it.
std::function<double()>& injectedClock() {
  // Built on the first call, so it exists even when the clock is used during static
  // initialisation.
  static std::function<double()> clock;
  return clock;
}

double secondsSince1970() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Passing an empty function brings back the system clock, because Time_now tests for one before
// calling it.
void PubliController::setClock(std::function<double()> clock) {
  injectedClock() = std::move(clock);
}

std::int32_t PubliController::Time_now() {
  const double seconds = injectedClock() ? injectedClock()() : secondsSince1970();
  // Clamped so that a time past 2038 (or a broken clock) cannot overflow the 32-bit count.
  const double truncated = std::trunc(seconds);
  // Written as a negated comparison so that NaN, for which every ordering test is false, also ends
  // here and does not reach the integer cast.
  if (!(truncated > static_cast<double>(INT32_MIN))) {
    return INT32_MIN;
  }
  return truncated >= static_cast<double>(INT32_MAX) ? INT32_MAX
                                                     : static_cast<std::int32_t>(truncated);
}

// Decides whether an interstitial may be requested now and, if so, restarts the clock. The index
// must already be checked against ubicacionesInters, as cargarInter does.
bool PubliController::passesSpacing(int indice) {
  AdJournal& journal = AdJournal::shared();
  // This path returns before the clock or the list position is touched, so such a placement does
  // not delay the next ordinary one.
  if (ubicacionesInters[static_cast<std::size_t>(indice)].ignorarTiempos) {
    journal.spacing({.rule = "ignorarTiempos"}, Time_now());
    return true;
  }
  const std::int32_t now = Time_now();
  // Widened to 64 bits before subtracting, since INT32_MAX minus a negative time would not fit in
  // 32.
  const std::int64_t elapsed = std::int64_t{now} - tiempo_ultimo_inter;
  if (tiempos_entre_inters &&
      static_cast<std::size_t>(indice_tiempos_entre_inters) < tiempos_entre_inters->size()) {
    const int spacing =
        (*tiempos_entre_inters)[static_cast<std::size_t>(indice_tiempos_entre_inters)];
    // The comparison is strict: with a spacing of 60, 60 seconds are refused and 61 pass.
    const bool passed = elapsed > spacing;
    journal.spacing({"list", indice_tiempos_entre_inters, spacing, elapsed, passed}, now);
    if (!passed) {
      journal.outcome("refused by spacing");
      return false;
    }
    // Moves on only after a pass. With the list 30, 60 the first pass needs more than 30 seconds,
    // the second more than 60, and from then on the single value applies.
    ++indice_tiempos_entre_inters;
  } else {
    const bool passed = elapsed > tiempoEntreInterstitials;
    journal.spacing({"single", -1, tiempoEntreInterstitials, elapsed, passed}, now);
    if (!passed) {
      journal.outcome("refused by spacing");
      return false;
    }
  }
  tiempo_ultimo_inter = now;
  return true;
}

void PubliController::cargarInter(int indice, bool moreApps) {
  const AdJournal::Decision decision(AdJournal::Decision::Kind::Request, AdFormat::Interstitial,
                                     indice, orb::SceneManager::active().name, moreApps);
  // isValidIndex covers the waterfalls and positions; the extra test is for ubicacionesInters,
  // which passesSpacing indexes unchecked.
  if (!isValidIndex(kInterstitialFormat, indice) ||
      static_cast<std::size_t>(indice) >= ubicacionesInters.size()) {
    return;
  }
  indicesCascadaInter[static_cast<std::size_t>(indice)] = 0;
  const std::int32_t clockBefore = tiempo_ultimo_inter;
  if (passesSpacing(indice)) {
    waterfallStep(kInterstitialFormat, indice);
  }
  // A "more apps" request has to pass the spacing but gives the clock back: with the last
  // interstitial at 100 and this one at 200, the next is still measured from 100. A list entry it
  // used stays used.
  if (moreApps) {
    tiempo_ultimo_inter = clockBefore;
  }
}

void PubliController::mostrarInter(int indice) {
  cargarInter(indice);
}

void PubliController::ClickMoreApps(int indice) {
  cargarInter(indice, true);
}
