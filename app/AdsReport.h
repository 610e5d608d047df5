#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdJournal.h"

// A summary of the ad decision journal (see AdJournal): requests per placement, fill per network,
// the commonest reasons for no ad, the rewards granted and the longest wait from a request to its
// ad on screen. What `orbwright --ads-report [DATA]` prints.
class AdsReport {
 public:
  struct Fill {
    int asked = 0;   // waterfall steps that reached the network
    int loaded = 0;  // of those, the ones it took ("loaded", or "requested" for banners)
    int shown = 0;   // ads it reported on screen
  };
  struct Gap {
    std::int64_t seconds = -1;  // -1: no ad was shown for a request
    std::uint64_t request = 0;
    std::string network;
  };

  // Summarises `lines`, `skipped` more having been unreadable.
  static AdsReport summarise(const std::vector<AdJournal::Line>& lines, int skipped);
  // A journal file, or a data folder's journal with its old file first; a folder without one
  // gives an empty report.
  static AdsReport read(const std::filesystem::path& fileOrFolder);

  void print(std::ostream& out) const;

  int lines = 0;
  int skipped = 0;
  int sessions = 0;
  // "interstitial 0" -> requests of the game (hand-ons excluded).
  std::map<std::string, int> requests;
  std::map<std::string, Fill> fill;
  // Outcomes of requests that ended without an ad, and the answers of networks that passed a
  // request on ("Admob failed: No fill"), each commonest first.
  std::vector<std::pair<std::string, int>> noAdReasons;
  std::vector<std::pair<std::string, int>> handOnReasons;
  std::map<std::string, int> rewards;
  Gap longestGap;
};
