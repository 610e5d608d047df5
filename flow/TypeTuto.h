#pragma once

#include <string_view>

// The mechanic a tutorial picture explains. Stored with the scene's tutorial list; the tutorial
// manager shows them without branching on it.
enum class TypeTuto {
  CONEJO = 0,        // the white rabbit
  CARTAS = 1,        // the cards
  POCIONES = 2,      // the potions
  MONEDAS = 3,       // the coins
  REINA = 4,         // the queen
  SIGILO = 5,        // stealth
  CONTRARRELOJ = 6,  // the time trial
  INCENTIVADO = 7,   // the rewarded ad
};

// The enumerator's name ("CONEJO"), for log lines.
constexpr std::string_view toString(TypeTuto name) {
  switch (name) {
    case TypeTuto::CONEJO:
      return "CONEJO";
    case TypeTuto::CARTAS:
      return "CARTAS";
    case TypeTuto::POCIONES:
      return "POCIONES";
    case TypeTuto::MONEDAS:
      return "MONEDAS";
    case TypeTuto::REINA:
      return "REINA";
    case TypeTuto::SIGILO:
      return "SIGILO";
    case TypeTuto::CONTRARRELOJ:
      return "CONTRARRELOJ";
    case TypeTuto::INCENTIVADO:
      return "INCENTIVADO";
  }
  return "?";
}
