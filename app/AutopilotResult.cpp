/*
 * Builds the one-line summary of a played level. Playing and GaveUp return early without figures;
 * Won and Lost share the tail with time, coins and cards.
 */
#include "app/AutopilotResult.h"

#include <cstdio>

std::string AutopilotResult::text() const {
  std::string head = "level " + std::to_string(level) + ": ";
  switch (outcome) {
    case Outcome::Playing:
      return head + "still playing";
    case Outcome::GaveUp:
      return head + "not finished: " + reason;
    case Outcome::Won:
      head += "won, " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
      break;
    case Outcome::Lost:
      head += "lost (" + reason + ")";
      break;
  }
  char seconds[32];
  // One decimal is kept, and snprintf cuts a longer number to fit the buffer.
  std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(time));
  return head + ", time " + seconds + " s" + (countdown ? " left" : "") + ", coins " +
         std::to_string(coins) + "/" + std::to_string(maxCoins) + ", cards " +
         std::to_string(cards) + "/" + std::to_string(maxCards);
}
