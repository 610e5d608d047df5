#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdJournalFile.h"
#include "platform/core/Task.h"

// The ad formats a decision is about, written "banner", "interstitial" and "rewarded".
enum class AdFormat { Banner, Interstitial, Rewarded };
const char* adFormatName(AdFormat format);

// The mediation's decisions, one JSON line each, in "ads-journal.jsonl" in the data folder (see
// AdJournalFile; cap: the setting "ads.journal.maxBytes", default 512 KiB) and the latest
// `kMemoryLines` in memory. Lines, all with "seq" (from 1) and "t" (`PubliController::Time_now`):
//   session        the first line of a run: "sdk" (the stand-ins' "sdk.*" settings), "consent"
//   request        a request: "format", "placement", "scene", "moreApps" when the spacing clock is
//                  kept, "spacing" (the rule applied), "waterfall" (each network asked, in order,
//                  with its "answer": "not ready", "failed" with a "reason", "no adapter",
//                  "loaded", or "requested" for a banner still loading) and "outcome"
//   handOn         a network's later failure moving the waterfall on: as a request, with the
//                  "request" it continues and the failed network first in "waterfall"
//   opened, closed, reward   what a network reported, with the "request" that reached it
//                  ("closed" has a "result": closed, finished, skipped or failed)
//   rewardedLoaded, preload  rewarded ads reported ready, and the preload of every network
// Nothing is formatted or written unless the mediation makes a decision, and the journal only
// observes: it never changes what the mediation does. Lines reach the file in the timed-step stage
// of the frame after they were made, each whole, and the rest when the journal goes. Main thread
// only; lines are made only while a host runs.
class AdJournal {
 public:
  using Line = nlohmann::ordered_json;

  static constexpr const char* kFileName = "ads-journal.jsonl";
  static constexpr const char* kCapSetting = "ads.journal.maxBytes";
  static constexpr std::uintmax_t kDefaultCapBytes = 512 * 1024;
  static constexpr std::size_t kMemoryLines = 256;

  // The spacing rule a passing or refused interstitial request met.
  struct Spacing {
    // "list" (an entry of the server's list), "single" (tiempoEntreInterstitials) or
    // "ignorarTiempos" (the placement is not spaced).
    std::string rule;
    int entry = -1;  // the list entry's position, for "list"
    int seconds = 0;
    std::int64_t elapsed = 0;  // since the last passing request
    bool passed = true;
  };

  // What the journal knows of one network from the decisions so far.
  struct NetworkState {
    std::string answer;  // its latest answer, or "shown"
    std::string reason;  // with "failed"
    std::int32_t t = 0;
    int asked = 0;
    int shown = 0;
  };

  // One decision: the outermost scope opens the line and writes it when it ends; scopes opened
  // inside it (a waterfall step, a hand-on) join it. Lines of events reported meanwhile follow it.
  class Decision {
   public:
    // A request of the game, or (`handOn`) a waterfall step a network's report started.
    enum class Kind { Request, HandOn };
    Decision(Kind kind, AdFormat format, int placement, const std::string& scene,
             bool moreApps = false);
    ~Decision();
    Decision(const Decision&) = delete;
    Decision& operator=(const Decision&) = delete;

   private:
    bool outermost_;
  };

  AdJournal() = default;
  ~AdJournal();
  AdJournal(const AdJournal&) = delete;
  AdJournal& operator=(const AdJournal&) = delete;

  // The journal of this run; the shared-state reset starts a new one.
  static AdJournal& shared();
  static void resetSharedState();

  // Writes to `file` (instead of the data folder's) with this cap, from the next line on.
  void useFile(const std::filesystem::path& file, std::uintmax_t capBytes);

  // Hooks of the mediation, for the open decision.
  void spacing(const Spacing& rule, std::int32_t now);
  // A waterfall step at `position`: past the first, the network asked before handed on.
  void step(int position);
  void asking(const std::string& network);
  void noAdapter(const std::string& network, const char* reason);
  // The network asked last said it has nothing and handed nothing on.
  void notReady(const std::string& network);
  // Ends the open decision with `outcome` (e.g. "refused by spacing").
  void outcome(const char* outcome);

  // Hooks of the adapters: a load that failed, with the reason a later "not ready" gives; a load
  // that succeeded, which clears it.
  void loadFailed(const std::string& network, AdFormat format, const std::string& reason);
  void loadSucceeded(const std::string& network, AdFormat format);

  // What the networks reported.
  void opened(const std::string& network);
  void closed(const std::string& network, std::string_view result);
  void reward(const std::string& network);
  void rewardedLoaded(const std::string& network);
  void preload(const std::vector<std::string>& networks);

  // The latest lines, oldest first; how many lines this run has written in all (a decision still
  // open is not yet among them).
  const std::deque<Line>& lines() const { return lines_; }
  std::uint64_t lineCount() const { return written_; }
  const std::map<std::string, NetworkState>& networks() const { return networks_; }

 private:
  struct Attempt {
    std::string network;
    std::string answer;
    std::string reason;
  };
  struct Open {
    // Declared, so that clang does not judge the implicit one before the journal is complete
    // (std::optional<Open> asks while the default member initialisers are still unparsed).
    Open() {}
    AdFormat format = AdFormat::Interstitial;
    int placement = 0;
    std::uint64_t seq = 0;
    // The request line this decision belongs to: its own, or the one a hand-on continues.
    std::uint64_t request = 0;
    std::int32_t t = 0;
    Line head = Line::object();
    std::optional<Spacing> spacing;
    std::vector<Attempt> attempts;
    std::string outcome;
    std::vector<Line> after;
  };
  struct Link {
    std::uint64_t request;
    AdFormat format;
  };

  bool open(Decision::Kind kind, AdFormat format, int placement, const std::string& scene,
            bool moreApps);
  void close();
  void settle(Attempt& attempt, AdFormat format);
  std::string placementKey(AdFormat format, int placement) const;
  Line event(const char* name, const std::string& network);
  void emit(Line line);
  void write(Line line);
  Line sessionLine();
  std::string failureKey(const std::string& network, AdFormat format) const;
  void flush();
  static orb::Task flushNextFrame(std::weak_ptr<AdJournal*> journal);

  std::unique_ptr<AdJournalFile> file_;
  // Lines made and not yet in the file, and whether a flush is on its way.
  std::vector<std::string> pending_;
  bool flushScheduled_ = false;
  // Lets a scheduled flush find out that the journal has gone.
  std::shared_ptr<AdJournal*> self_ = std::make_shared<AdJournal*>(this);
  bool fileChosen_ = false;
  std::uint64_t seq_ = 0;
  std::uint64_t written_ = 0;
  std::optional<Open> open_;
  std::deque<Line> lines_;
  std::map<std::string, std::string> failures_;
  std::map<std::string, Link> links_;
  // Per placement: the request line it last had, and the network asked last.
  std::map<std::string, std::uint64_t> lastRequest_;
  std::map<std::string, std::string> lastNetwork_;
  std::map<std::string, NetworkState> networks_;
};
