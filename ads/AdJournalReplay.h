#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdJournal.h"
#include "platform/core/Settings.h"

// Plays a recorded journal back into a new headless run: the stand-ins get the behaviour settings
// the recorded run had (its session line's "sdk"), the mediation's clock gives the time recorded
// on each decision as the run reaches it, and the new run's lines can then be compared with the
// recorded ones line by line. The run itself (the scenes, the requests) is the caller's to repeat.
class AdJournalReplay {
 public:
  using Line = AdJournal::Line;

  explicit AdJournalReplay(std::vector<Line> recorded) : recorded_(std::move(recorded)) {}

  const std::vector<Line>& recorded() const { return recorded_; }
  // Puts the recorded "sdk.*" settings into `settings`, over what is there.
  void applySettings(orb::Settings& settings) const;
  // For `PubliController::setClock`: the time on the recorded line that the shared journal
  // writes next (after the last line, the last line's time).
  std::function<double()> clock() const;
  // Where `replayed` first departs from the recording, as "line N: expected ... got ...", or none
  // when every line matches.
  std::optional<std::string> firstDifference(const std::deque<Line>& replayed) const;

 private:
  std::vector<Line> recorded_;
};
