/*
 * Condenses ad journal lines into counts per placement and network, the reasons for missing ads
 * and the longest wait for an ad. read collects the lines from a file or a journal folder and
 * hands them to summarise, which goes through them once in order; print then writes the result.
 * The order matters, because an opening is matched only to a request already seen.
 */
#include "app/AdsReport.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "ads/AdJournalFile.h"

namespace {

using Line = AdJournal::Line;

// The map supplies the pairs in name order and the stable sort keeps it among equal counts: a 2, b
// 5, c 2 becomes b, a, c.
std::vector<std::pair<std::string, int>> commonestFirst(const std::map<std::string, int>& counts) {
  std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return sorted;
}

std::string text(const Line& line, const char* key) {
  const auto it = line.find(key);
  return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Request outcomes that count as an ad. Any other, an empty one included, is tallied as a reason
// for no ad.
const std::set<std::string>& adOutcomes() {
  static const std::set<std::string> outcomes{"shown", "loaded", "requested"};
  return outcomes;
}

}  // namespace

AdsReport AdsReport::summarise(const std::vector<Line>& journal, int skippedLines) {
  AdsReport report;
  report.lines = static_cast<int>(journal.size());
  report.skipped = skippedLines;
  std::map<std::string, int> noAd;
  std::map<std::string, int> handOn;
  // Request times by seq, for the wait to each shown ad.
  std::map<std::uint64_t, std::int64_t> requestTimes;
  for (const Line& line : journal) {
    const std::string event = text(line, "event");
    const std::int64_t t = line.value("t", std::int64_t{0});
    if (event == "session") {
      ++report.sessions;
    } else if (event == "request" || event == "handOn") {
      // A handOn adds its waterfall steps to the fill below, but is not counted as a new request
      // or as a missing ad.
      if (event == "request") {
        ++report.requests[text(line, "format") + ' ' + std::to_string(line.value("placement", 0))];
        requestTimes[line.value("seq", std::uint64_t{0})] = t;
        if (!adOutcomes().contains(text(line, "outcome"))) {
          ++noAd[text(line, "outcome")];
        }
      }
      for (const Line& step : line.value("waterfall", Line::array())) {
        const std::string network = text(step, "network");
        const std::string answer = text(step, "answer");
        // Nothing was asked of a network without an adapter, so the step must not lower its fill
        // rate.
        if (answer == "no adapter") {
          continue;
        }
        Fill& fill = report.fill[network];
        ++fill.asked;
        if (answer == "loaded" || answer == "requested") {
          ++fill.loaded;
        } else {
          const std::string reason = text(step, "reason");
          // Keyed by network, answer and, if there is one, reason, so the same answer with
          // different reasons is counted separately.
          ++handOn[network + ' ' + answer + (reason.empty() ? "" : ": " + reason)];
        }
      }
    } else if (event == "opened") {
      // May create the entry for a network that has no waterfall step in these lines, leaving
      // `asked` at 0.
      ++report.fill[text(line, "network")].shown;
      const auto request = requestTimes.find(line.value("request", std::uint64_t{0}));
      // A request at 100 opened at 104 gives a gap of 4. Equal gaps keep the earlier one, and an
      // opening whose request is not among the lines is counted as shown but not timed.
      if (request != requestTimes.end() && t - request->second > report.longestGap.seconds) {
        report.longestGap = {t - request->second, request->first, text(line, "network")};
      }
    } else if (event == "reward") {
      ++report.rewards[text(line, "network")];
    }
  }
  report.noAdReasons = commonestFirst(noAd);
  report.handOnReasons = commonestFirst(handOn);
  return report;
}

AdsReport AdsReport::read(const std::filesystem::path& fileOrFolder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // The error-code form does not throw: a path that is missing or cannot be examined counts as not
  // a folder and is read as a file.
  if (std::filesystem::is_directory(fileOrFolder, ec)) {
    const std::filesystem::path journal = fileOrFolder / AdJournal::kFileName;
    // The old file comes first, so a request at its end is known before an opening at the start of
    // the current file.
    files = {AdJournalFile::oldFileOf(journal), journal};
  } else {
    files = {fileOrFolder};
  }
  std::vector<Line> lines;
  int skipped = 0;
  for (const std::filesystem::path& file : files) {
    AdJournalFile::Contents contents = AdJournalFile::read(file);
    std::move(contents.lines.begin(), contents.lines.end(), std::back_inserter(lines));
    skipped += contents.skipped;
  }
  return summarise(lines, skipped);
}

void AdsReport::print(std::ostream& out) const {
  out << "ad journal: " << lines << " lines, " << sessions << " runs, " << skipped
      << " unreadable lines skipped\n";
  out << "requests per placement:\n";
  for (const auto& [placement, count] : requests) {
    out << "  " << placement << ": " << count << '\n';
  }
  out << "fill per network (taken / asked, shown):\n";
  for (const auto& [network, f] : fill) {
    // Rounded to the nearest whole percent by adding half the divisor: 2 of 3 gives (200 + 1) / 3
    // = 67, and 1 of 3 gives 101 / 3 = 33. The test avoids dividing by zero for a network that has
    // openings but no steps.
    const int percent = f.asked > 0 ? (100 * f.loaded + f.asked / 2) / f.asked : 0;
    out << "  " << network << ": " << f.loaded << " / " << f.asked << " (" << percent << " %), "
        << f.shown << " shown\n";
  }
  out << "reasons for no ad:\n";
  for (const auto& [reason, count] : noAdReasons) {
    out << "  " << reason << ": " << count << '\n';
  }
  out << "networks passing a request on:\n";
  for (const auto& [reason, count] : handOnReasons) {
    out << "  " << reason << ": " << count << '\n';
  }
  out << "rewards granted:\n";
  for (const auto& [network, count] : rewards) {
    out << "  " << network << ": " << count << '\n';
  }
  out << "longest gap from a request to a shown ad: ";
  // A negative gap means that no opening was matched to its request.
  if (longestGap.seconds < 0) {
    out << "no ad shown\n";
  } else {
    out << longestGap.seconds << " s (request " << longestGap.request << ", " << longestGap.network
        << ")\n";
  }
}
