/*
 * Feeds a recorded journal into a new run and checks the result. Call applySettings() before the
 * run reads its settings, drive the mediation with clock(), and pass the new lines to
 * firstDifference() at the end.
 */
#include "ads/AdJournalReplay.h"

#include <algorithm>

void AdJournalReplay::applySettings(orb::Settings& settings) const {
  for (const Line& line : recorded_) {
    if (line.value("event", "") != "session" || !line.contains("sdk")) {
      continue;
    }
    for (const auto& [key, value] : line["sdk"].items()) {
      if (value.is_string()) {
        settings.set(key, value.get<std::string>());
      }
    }
    // The first session line with "sdk" settings decides; later ones are ignored.
    return;
  }
}

std::function<double()> AdJournalReplay::clock() const {
  // The function keeps a pointer to `recorded_`, so this object must outlive it.
  const std::vector<Line>* recorded = &recorded_;
  return [recorded]() -> double {
    if (recorded->empty()) {
      return 0;
    }
    // With 3 lines written, index 3 is the line being made, as an open decision is not counted
    // yet.
    const std::size_t next =
        std::min<std::size_t>(AdJournal::shared().lineCount(), recorded->size() - 1);
    return (*recorded)[next].value("t", 0.0);
  };
}

std::optional<std::string> AdJournalReplay::firstDifference(
    const std::deque<Line>& replayed) const {
  const std::size_t common = std::min(recorded_.size(), replayed.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (recorded_[i] != replayed[i]) {
      return "line " + std::to_string(i + 1) + ": expected " + recorded_[i].dump() + " got " +
             replayed[i].dump();
    }
  }
  if (recorded_.size() != replayed.size()) {
    return "expected " + std::to_string(recorded_.size()) + " lines, got " +
           std::to_string(replayed.size());
  }
  return std::nullopt;
}
