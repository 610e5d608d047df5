#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk/AdBehaviour.h"
#include "platform/sdk/ShowResult.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace orb {

// One ad of a stand-in SDK: it loads after its kind's configured frames with the configured fill
// or error, shows once (full screen, through the network's screen) and stays on screen until
// closed, after which it is used up; a new load makes it loadable again. Every outcome reaches
// the owner through `Outcomes`, from the network's notification queue, never inside the call
// that caused it. Always held by a shared pointer; main thread only.
class SimulatedAd : public std::enable_shared_from_this<SimulatedAd> {
 public:
  enum class State { Empty, Loading, Ready, OnScreen, Used };
  enum class LoadFailure { NoFill, Error };

  struct Outcomes {
    std::function<void()> loaded;
    std::function<void(LoadFailure failure, const std::string& message)> loadFailed;
    std::function<void()> opened;
    std::function<void(const std::string& message)> showFailed;
    std::function<void(ShowResult result)> closed;
    std::function<void()> clicked;
  };

  static constexpr const char* kNoFillMessage = "No fill";
  static constexpr const char* kScreenBusyMessage = "Another ad is already on screen";

  SimulatedAd(std::shared_ptr<SimulatedAdNetwork> network, std::string kind, std::string unit);

  const std::string& kind() const { return kind_; }
  const std::string& unit() const { return unit_; }
  State state() const { return state_; }
  // How the ad behaves while it is on screen: its kind's behaviour when it was shown.
  const AdBehaviour& shownWith() const { return shownWith_; }
  bool ready() const { return state_ == State::Ready && !network_->isShutDown(); }

  // The owner's handlers; an owner that goes away sets empty ones, and what is still queued for
  // it is then dropped.
  void setOutcomes(Outcomes outcomes) { outcomes_ = std::move(outcomes); }

  // Records the load with `extras` and starts it; a load still running is superseded. Ignored
  // while the ad is on screen.
  void load(std::map<std::string, std::string> extras = {});
  // Shows the ready ad full screen, keeping `keepAlive` (its owner) alive while it is there; the
  // configured show error, or another ad on screen, makes the show fail instead. False (and
  // nothing happens) when the ad is not ready.
  bool show(std::shared_ptr<const void> keepAlive);
  // A ready ad used up without being shown (a banner taken down).
  void discard();

  // Called by the network's screen.
  void close();
  void click();

 private:
  void finishLoad(std::uint64_t generation, const AdBehaviour& behaviour);
  void later(std::function<void(SimulatedAd&)> step);

  std::shared_ptr<SimulatedAdNetwork> network_;
  std::string kind_;
  std::string unit_;
  Outcomes outcomes_;
  State state_ = State::Empty;
  AdBehaviour shownWith_;
  std::uint64_t generation_ = 0;
};

}  // namespace orb
