#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/sdk/AnalyticsSdk.h"

// Reports what the player does: each operation sends one event to the analytics SDK and the
// matching app event to the social SDK. Events go out whether or not the analytics SDK's
// dependency check has finished, or succeeded; an SDK that is not installed is skipped with a
// warning.
class MyAnalytic : public orb::Behaviour {
 public:
  // The stems of the event names.
  static constexpr std::string_view EVENT_LEVEL_COMPLETED = "LEVEL_COMPLETED";
  static constexpr std::string_view EVENT_LEVEL_FAILED = "LEVEL_FAILED";
  static constexpr std::string_view EVENT_LEVEL_START = "LEVEL_START";
  static constexpr std::string_view EVENT_SHOW_INTER = "SHOW_INTER";
  static constexpr std::string_view EVENT_SHOW_INCENTIVADO = "SHOW_INCENTIVADO";
  static constexpr std::string_view EVENT_PRESSED_MOREAPPS = "PRESS_MOREAPPS";
  static constexpr std::string_view EVENT_PRESSED_TUMBLEWAY = "PRESS_TUMBLEWAY";
  static constexpr std::string_view EVENT_PRESSED_MAP = "PRESS_MAP";
  static constexpr std::string_view EVENT_PRESSED_RESTART = "PRESS_RESTART";
  static constexpr std::string_view EVENT_SHOW_MAP = "SHOW_MAP";

  // "LEVEL_START_<level>".
  static void EventLevelStart(int level);
  // Analytics: the select-content event with item id "LEVEL_COMPLETED_<level>", "stars" (integer)
  // and "time" (seconds). Social: "LEVEL_COMPLETED_<level>" with value to sum `level` and the same
  // "stars" and "time".
  static void EventLevelCompleted(int level, int stars, float time);
  // "LEVEL_FAILED_<level>_<tipo>"; `tipo` is "TIME" or "QUEEN".
  static void EventLevelFailed(int level, std::string_view tipo);
  static void EventRestartPressed();
  // "PRESS_MAP" and "SHOW_MAP"; the level is not sent.
  static void EventMapaPresionado(int level);
  static void EventMapaMostrado(int level);
  static void EventShowInter();
  static void EventShowIncentivado();
  // Analytics: "PRESS_MOREAPPS_<lugar>"; social: "PRESS_MOREAPPS" alone.
  static void moreappsPressed(std::string_view lugar);
  static void tumblewayPressed();

  // The analytics SDK's app, once its dependency check has succeeded; null before.
  const orb::AnalyticsApp* app() const { return app_; }

 protected:
  // Asks the analytics SDK to check its dependencies; a failed check is logged with its status.
  void start() override;

 private:
  const orb::AnalyticsApp* app_ = nullptr;
};
