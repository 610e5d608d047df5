#pragma once

#include <filesystem>

#include "platform/sdk/EventJournal.h"
#include "platform/sdk/SdkCallbackQueue.h"
#include "platform/sdk/SocialSdk.h"

namespace orb {

// The social SDK for desktops and tests: every app event, and every app activation (as an event
// named `kActivateAppEvent`), goes to "social.jsonl" in the data folder (see EventJournal) and
// stays in memory. Events are recorded whether or not the SDK is initialised. Callbacks go
// through its SdkCallbackQueue, so they arrive in the timed-step stage of a later frame; tests step
// frames to see them. A callback still pending when the stand-in is destroyed is dropped.
class SocialSdkStandIn final : public SocialSdk {
 public:
  static constexpr const char* kFileName = "social.jsonl";
  static constexpr const char* kActivateAppEvent = "activate_app";

  explicit SocialSdkStandIn(const std::filesystem::path& dataFolder);

  bool isInitialized() const override { return initialized_; }
  // The SDK becomes initialised (or not, as configured) just before `onInitComplete` runs.
  void initialize(InitCompleteCallback onInitComplete, HideCallback onHide) override;
  void activateApp() override;
  void logAppEvent(std::string_view name, std::optional<double> valueToSum,
                   const std::vector<EventParameter>& parameters) override;

  // Test controls. Whether later initialisations succeed (default true); the SDK as already
  // initialised by someone else; how many frames after the call a callback arrives
  // [Limit: >= 1; default 1].
  void setInitializationSucceeds(bool succeeds) { initSucceeds_ = succeeds; }
  void setInitialized(bool initialized) { initialized_ = initialized; }
  void setCallbackDelayFrames(int frames) { delayFrames_ = frames; }
  // The SDK's screens cover the game (false) or leave it (true): the hide callback given to
  // `initialize` gets `isGameShown` on a later frame. Nothing happens when none was given.
  void fireHide(bool isGameShown);

  // What the SDK was sent, oldest first.
  const std::vector<EventRecord>& events() const { return journal_.records(); }
  int initializeCalls() const { return initializeCalls_; }
  const std::filesystem::path& eventFile() const { return journal_.file(); }

 private:
  EventJournal journal_;
  HideCallback onHide_;
  bool initialized_ = false;
  bool initSucceeds_ = true;
  int delayFrames_ = 1;
  int initializeCalls_ = 0;
  SdkCallbackQueue callbacks_{"SocialSdkStandIn"};
};

}  // namespace orb
