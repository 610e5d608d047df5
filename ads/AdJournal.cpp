/*
 * Turns the mediation's choices and the networks' reports into JSON lines, kept in memory and
 * passed to a capped file on the next frame. A Decision scope calls open() on the shared journal,
 * hooks such as step() and asking() fill `open_`, and the end of the outermost scope calls
 * close(), which builds the line and writes it. Reports that arrive meanwhile take their "seq" at
 * once but wait in `after`, so lines still leave in "seq" order. With no decision open, those
 * hooks do nothing and reports are written directly.
 */
#include "ads/AdJournal.h"

#include <exception>

#include "ads/ConsentKeys.h"
#include "ads/PubliController.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/core/SharedStateReset.h"
#include "platform/core/Waits.h"
#include "platform/prefs/Prefs.h"

namespace {

// A function-local static is built on first use, so it is ready even if static initialisers
// elsewhere run first.
std::unique_ptr<AdJournal>& sharedJournal() {
  static std::unique_ptr<AdJournal> journal;
  return journal;
}

const orb::SharedStateReset kReset{&AdJournal::resetSharedState};

// Marks an attempt whose network has not answered yet. step() or close() replaces it, so it never
// reaches a written line.
constexpr const char* kPending = "";

}  // namespace

// There is no default case, so compilers that check enum switches can point out a format added
// without a name.
const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "unknown";
}

// Builds a new journal on the first call after a reset, so numbering restarts at 1 with a new
// session line.
AdJournal& AdJournal::shared() {
  std::unique_ptr<AdJournal>& journal = sharedJournal();
  if (!journal) {
    journal = std::make_unique<AdJournal>();
  }
  return *journal;
}

void AdJournal::resetSharedState() {
  sharedJournal().reset();
}

// The last lines may still be waiting for the next frame, so they go out here. `self_` goes with
// the journal, and a flush still scheduled then finds its weak pointer expired.
AdJournal::~AdJournal() {
  flush();
}

void AdJournal::flush() {
  if (file_) {
    for (const std::string& line : pending_) {
      file_->append(line);
    }
  }
  pending_.clear();
}

// Static and given a weak pointer, because the journal may be destroyed while the coroutine waits;
// using `this` after the wait would then be invalid.
orb::Task AdJournal::flushNextFrame(std::weak_ptr<AdJournal*> journal) {
  // Cleared however the step ends, the host's shutdown included, so later lines schedule again.
  struct Unscheduled {
    std::weak_ptr<AdJournal*> journal;
    ~Unscheduled() {
      if (const std::shared_ptr<AdJournal*> alive = journal.lock()) {
        (*alive)->flushScheduled_ = false;
      }
    }
  } unscheduled{journal};
  co_await orb::NextFrame{};
  if (const std::shared_ptr<AdJournal*> alive = journal.lock()) {
    (*alive)->flush();
  }
}

AdJournal::Decision::Decision(Kind kind, AdFormat format, int placement, const std::string& scene,
                              bool moreApps)
    : outermost_(shared().open(kind, format, placement, scene, moreApps)) {}

AdJournal::Decision::~Decision() {
  // A nested scope ends before the outer one and must not close the line that the outer one is
  // still filling.
  if (!outermost_) {
    return;
  }
  // Destructors are noexcept by default, so an exception leaving this one would end the program.
  try {
    shared().close();
  } catch (const std::exception& e) {
    // The journal only observes: its own fault must never reach the mediation.
    orb::Log::error(std::string("ad journal: a decision could not be written: ") + e.what());
  }
}

void AdJournal::useFile(const std::filesystem::path& file, std::uintmax_t capBytes) {
  file_ = std::make_unique<AdJournalFile>(file, capBytes);
  // Keeps write() from replacing this file with the default one.
  fileChosen_ = true;
}

// Interstitial at placement 3 gives "interstitial:3", so equal placement numbers of two formats
// stay apart.
std::string AdJournal::placementKey(AdFormat format, int placement) const {
  return std::string(adFormatName(format)) + ':' + std::to_string(placement);
}

std::string AdJournal::failureKey(const std::string& network, AdFormat format) const {
  return network + ':' + adFormatName(format);
}

// Returns false when a decision is already open, which makes the caller a nested scope. On a fresh
// journal the session line takes "seq" 1 and the first request 2; a hand-on at the same placement
// might then take 5 and carry "request" 2.
bool AdJournal::open(Decision::Kind kind, AdFormat format, int placement, const std::string& scene,
                     bool moreApps) {
  if (open_) {
    return false;
  }
  open_.emplace();
  open_->format = format;
  open_->placement = placement;
  open_->t = PubliController::Time_now();
  // The session line copies its time from `open_`, so that is filled first; it must also take its
  // number before the decision does.
  if (seq_ == 0) {
    write(sessionLine());
  }
  open_->seq = ++seq_;
  Line& head = open_->head;
  const bool handOn = kind == Decision::Kind::HandOn;
  head["event"] = handOn ? "handOn" : "request";
  const auto last = lastRequest_.find(placementKey(format, placement));
  // A hand-on with no earlier request at its placement counts as its own request for later
  // reports, while its written "request" is null.
  open_->request = handOn && last != lastRequest_.end() ? last->second : open_->seq;
  if (handOn) {
    head["request"] = last != lastRequest_.end() ? Line(last->second) : Line();
  }
  head["format"] = adFormatName(format);
  head["placement"] = placement;
  head["scene"] = scene;
  if (moreApps) {
    head["moreApps"] = true;
  }
  // Hand-ons leave this entry alone, so a chain of them keeps pointing at the request that began
  // it.
  if (!handOn) {
    lastRequest_[placementKey(format, placement)] = open_->seq;
  }
  return true;
}

// `now` replaces the time taken in open(), and events reported later within the decision take it
// too.
void AdJournal::spacing(const Spacing& rule, std::int32_t now) {
  if (open_) {
    open_->spacing = rule;
    open_->t = now;
  }
}

// The failure is not removed here: it explains later attempts as well, until loadSucceeded()
// clears it.
void AdJournal::settle(Attempt& attempt, AdFormat format) {
  const auto failure = failures_.find(failureKey(attempt.network, format));
  if (failure != failures_.end()) {
    attempt.answer = "failed";
    attempt.reason = failure->second;
  } else {
    attempt.answer = "not ready";
  }
}

void AdJournal::step(int position) {
  if (!open_ || position <= 0) {
    return;
  }
  // The waterfall moving on is what shows that the previous network gave nothing. For example,
  // asking("A") and then step(1) settles A as "failed" or "not ready", and asking("B") adds B as
  // pending.
  if (!open_->attempts.empty() && open_->attempts.back().answer == kPending) {
    settle(open_->attempts.back(), open_->format);
    return;
  }
  // A hand-on from a later report: the network asked before is the one that failed.
  const auto last = lastNetwork_.find(placementKey(open_->format, open_->placement));
  // Applies when this decision has asked nobody yet. A last attempt that already has its answer,
  // say from notReady(), needs no further entry.
  if (open_->attempts.empty() && last != lastNetwork_.end()) {
    open_->attempts.push_back({last->second, kPending, {}});
    settle(open_->attempts.back(), open_->format);
  }
}

void AdJournal::asking(const std::string& network) {
  if (!open_) {
    return;
  }
  open_->attempts.push_back({network, kPending, {}});
  lastNetwork_[placementKey(open_->format, open_->placement)] = network;
  // One link is kept per network, so its later reports are credited to the latest request that
  // asked it.
  links_[network] = Link{open_->request, open_->format};
}

void AdJournal::noAdapter(const std::string& network, const char* reason) {
  if (open_) {
    open_->attempts.push_back({network, "no adapter", reason});
    open_->outcome = "no adapter";
  }
}

void AdJournal::notReady(const std::string& network) {
  // The name is compared because a nested step may already have asked another network, whose
  // attempt must not get this answer.
  if (open_ && !open_->attempts.empty() && open_->attempts.back().network == network) {
    open_->attempts.back().answer = "not ready";
    open_->outcome = "not ready";
  }
}

void AdJournal::outcome(const char* outcome) {
  // The first outcome given here stands, whereas noAdapter(), notReady() and opened() overwrite
  // it.
  if (open_ && open_->outcome.empty()) {
    open_->outcome = outcome;
  }
}

void AdJournal::close() {
  // Needs an open decision. It is moved out and `open_` cleared before anything is written, so an
  // exception further down cannot leave it open and turn later scopes into nested ones.
  Open decision = std::move(*open_);
  open_.reset();
  Line line = Line::object();
  line["seq"] = decision.seq;
  line["t"] = decision.t;
  for (auto& [key, value] : decision.head.items()) {
    line[key] = std::move(value);
  }
  if (decision.spacing) {
    const Spacing& s = *decision.spacing;
    Line spacing{{"rule", s.rule}};
    if (s.rule != "ignorarTiempos") {
      if (s.rule == "list") {
        spacing["entry"] = s.entry;
      }
      spacing["seconds"] = s.seconds;
      spacing["elapsed"] = s.elapsed;
      // The 1 counts up to the first whole second past `seconds`: with 60 seconds and 45 elapsed,
      // 16 are left.
      spacing["left"] = s.passed ? 0 : s.seconds + 1 - s.elapsed;
    }
    spacing["passed"] = s.passed;
    line["spacing"] = std::move(spacing);
  }
  Line waterfall = Line::array();
  // An attempt still pending at the end was not passed over by a later step, so its network took
  // the request. For a banner that only means the load was requested.
  const char* taken = decision.format == AdFormat::Banner ? "requested" : "loaded";
  for (Attempt& attempt : decision.attempts) {
    if (attempt.answer == kPending) {
      attempt.answer = taken;
    }
    Line entry{{"network", attempt.network}, {"answer", attempt.answer}};
    if (!attempt.reason.empty()) {
      entry["reason"] = attempt.reason;
    }
    waterfall.push_back(std::move(entry));
    NetworkState& state = networks_[attempt.network];
    state.answer = attempt.answer;
    state.reason = attempt.reason;
    state.t = decision.t;
    ++state.asked;
  }
  // A decision that ended before asking anyone, such as one refused by spacing, has no
  // "waterfall". With neither attempts nor an outcome, the array is written empty and the outcome
  // reads "nothing asked".
  if (!decision.attempts.empty() || decision.outcome.empty()) {
    line["waterfall"] = std::move(waterfall);
  }
  if (decision.outcome.empty()) {
    decision.outcome =
        decision.attempts.empty() ? "nothing asked" : decision.attempts.back().answer;
  }
  line["outcome"] = decision.outcome;
  write(std::move(line));
  for (Line& after : decision.after) {
    write(std::move(after));
  }
}

void AdJournal::loadFailed(const std::string& network, AdFormat format, const std::string& reason) {
  failures_[failureKey(network, format)] = reason;
}

void AdJournal::loadSucceeded(const std::string& network, AdFormat format) {
  failures_.erase(failureKey(network, format));
}

AdJournal::Line AdJournal::event(const char* name, const std::string& network) {
  if (seq_ == 0) {
    write(sessionLine());
  }
  Line line = Line::object();
  line["seq"] = ++seq_;
  // Inside a decision the event shares the decision's time instead of reading the clock again.
  line["t"] = open_ ? open_->t : PubliController::Time_now();
  line["event"] = name;
  line["network"] = network;
  return line;
}

void AdJournal::emit(Line line) {
  if (open_) {
    open_->after.push_back(std::move(line));
  } else {
    write(std::move(line));
  }
}

void AdJournal::opened(const std::string& network) {
  Line line = event("opened", network);
  const auto link = links_.find(network);
  if (link != links_.end()) {
    line["format"] = adFormatName(link->second.format);
    line["request"] = link->second.request;
  }
  NetworkState& state = networks_[network];
  state.answer = "shown";
  state.reason.clear();
  state.t = line["t"].get<std::int32_t>();
  ++state.shown;
  // An ad that opens while the decision still runs is its result, whatever outcome was set before.
  if (open_) {
    open_->outcome = "shown";
  }
  emit(std::move(line));
}

void AdJournal::closed(const std::string& network, std::string_view result) {
  Line line = event("closed", network);
  const auto link = links_.find(network);
  if (link != links_.end()) {
    line["format"] = adFormatName(link->second.format);
    line["request"] = link->second.request;
  }
  line["result"] = std::string(result);
  emit(std::move(line));
}

void AdJournal::reward(const std::string& network) {
  Line line = event("reward", network);
  const auto link = links_.find(network);
  // The network may since have been asked for another format, which replaces its link. The
  // "request" is then left out, as it would name the wrong one.
  if (link != links_.end() && link->second.format == AdFormat::Rewarded) {
    line["request"] = link->second.request;
  }
  emit(std::move(line));
}

void AdJournal::rewardedLoaded(const std::string& network) {
  emit(event("rewardedLoaded", network));
}

// Builds its line without event(), since it carries a list of networks and not a single one.
void AdJournal::preload(const std::vector<std::string>& networks) {
  if (seq_ == 0) {
    write(sessionLine());
  }
  Line line = Line::object();
  line["seq"] = ++seq_;
  line["t"] = open_ ? open_->t : PubliController::Time_now();
  line["event"] = "preload";
  line["networks"] = networks;
  emit(std::move(line));
}

// Takes a number itself, so the `seq_ == 0` checks in the callers pass once per journal. "consent"
// is null when no answer is stored, which keeps that apart from a stored 0.
AdJournal::Line AdJournal::sessionLine() {
  Line line = Line::object();
  line["seq"] = ++seq_;
  line["t"] = open_ ? open_->t : PubliController::Time_now();
  line["event"] = "session";
  Line sdk = Line::object();
  if (const orb::Settings* settings = orb::Service<orb::Settings>::tryGet()) {
    for (const auto& [key, value] : settings->all()) {
      if (key.starts_with("sdk.")) {
        sdk[key] = value;
      }
    }
  }
  line["sdk"] = std::move(sdk);
  orb::Prefs* prefs = orb::Service<orb::Prefs>::tryGet();
  line["consent"] = prefs != nullptr && prefs->hasKey(ConsentKeys::kGdprAceptado)
                        ? Line(prefs->getInt(ConsentKeys::kGdprAceptado, 0))
                        : Line();
  return line;
}

void AdJournal::write(Line line) {
  // The default file is chosen once, at the first line. If the resources service is absent then,
  // lines stay in memory until useFile() names a file.
  if (!fileChosen_) {
    fileChosen_ = true;
    if (orb::Resources* resources = orb::Service<orb::Resources>::tryGet()) {
      const orb::Settings* settings = orb::Service<orb::Settings>::tryGet();
      const long long cap =
          settings != nullptr ? settings->getInt(kCapSetting, kDefaultCapBytes) : kDefaultCapBytes;
      // A cap of 0 or below falls back to the default; cast to unsigned, a negative one would
      // become a huge limit.
      file_ = std::make_unique<AdJournalFile>(
          resources->dataFolder() / kFileName,
          cap > 0 ? static_cast<std::uintmax_t>(cap) : kDefaultCapBytes);
    }
  }
  if (file_) {
    // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
    pending_.push_back(line.dump(-1, ' ', false, Line::error_handler_t::replace));
    if (!flushScheduled_) {
      // Set before the start, so that a step ending at once leaves the flag cleared and not stuck
      // at true. Further lines of this frame join the same flush.
      flushScheduled_ = true;
      orb::Scheduler::current().start(nullptr, flushNextFrame(self_), "ad journal");
    }
  }
  // Counts on after old lines leave memory: after 300 lines this is 300 while `lines_` holds 256.
  // AdJournalReplay::clock() uses it as a position in the recording.
  ++written_;
  lines_.push_back(std::move(line));
  if (lines_.size() > kMemoryLines) {
    lines_.pop_front();
  }
}
