/*
 * Sends game events to two services, an analytics SDK and a social SDK. The event methods build a
 * name with join() and pass it to send(), which looks up both services at the time of the call. A
 * missing service is logged and skipped without holding back the other.
 */
#include "ads/MyAnalytic.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Service.h"
#include "platform/sdk/SocialSdk.h"

namespace {

using orb::AnalyticsSdk;
using orb::EventParameter;
using orb::Service;
using orb::SocialSdk;

std::string join(std::string_view stem, std::string_view suffix) {
  return std::string(stem) + "_" + std::string(suffix);
}

// Level 3 turns a stem "x" into "x_3". The temporary text lives until the call returns, so the
// view of it stays valid.
std::string join(std::string_view stem, int number) {
  return join(stem, std::to_string(number));
}

AnalyticsSdk* analytics(std::string_view event) {
  AnalyticsSdk* sdk = Service<AnalyticsSdk>::tryGet();
  if (sdk == nullptr) {
    orb::Log::warning("MyAnalytic: no analytics SDK; " + std::string(event) + " not sent");
  }
  return sdk;
}

SocialSdk* social(std::string_view event) {
  SocialSdk* sdk = Service<SocialSdk>::tryGet();
  if (sdk == nullptr) {
    orb::Log::warning("MyAnalytic: no social SDK; " + std::string(event) + " not sent");
  }
  return sdk;
}

// Takes two names because the services may need different ones, as in moreappsPressed().
void send(std::string_view analyticsName, std::string_view socialName) {
  if (AnalyticsSdk* sdk = analytics(analyticsName)) {
    sdk->logEvent(analyticsName);
  }
  if (SocialSdk* sdk = social(socialName)) {
    sdk->logAppEvent(socialName, std::nullopt, {});
  }
}

void send(std::string_view name) {
  send(name, name);
}

}  // namespace

void MyAnalytic::start() {
  AnalyticsSdk* sdk = analytics("the dependency check");
  if (sdk == nullptr) {
    return;
  }
  // The answer may come after this object is destroyed; the reference lets the callback notice
  // that.
  orb::Ref<MyAnalytic> self(this);
  sdk->checkAndFixDependencies([self](orb::DependencyStatus status) {
    if (status != orb::DependencyStatus::Available) {
      orb::Log::error("MyAnalytic: Could not resolve all analytics dependencies: " +
                      std::string(orb::toString(status)));
      return;
    }
    // Looked up again, since the SDK found in start() may have been replaced or removed by the
    // time the answer comes.
    AnalyticsSdk* current = Service<AnalyticsSdk>::tryGet();
    if (self && current != nullptr) {
      self->app_ = &current->defaultApp();
    }
  });
}

void MyAnalytic::EventLevelStart(int level) {
  send(join(EVENT_LEVEL_START, level));
}

// The two services get different shapes. Analytics receives its standard select-content event with
// the built name as the item id, while the social SDK receives the name as the event itself and
// the level as its value.
void MyAnalytic::EventLevelCompleted(int level, int stars, float time) {
  const std::string name = join(EVENT_LEVEL_COMPLETED, level);
  const EventParameter starsParameter{"stars", std::int64_t{stars}};
  const EventParameter timeParameter{"time", double{time}};
  if (AnalyticsSdk* sdk = analytics(name)) {
    sdk->logEvent(
        AnalyticsSdk::kEventSelectContent,
        {{std::string(AnalyticsSdk::kParameterItemId), name}, starsParameter, timeParameter});
  }
  if (SocialSdk* sdk = social(name)) {
    sdk->logAppEvent(name, static_cast<double>(level), {starsParameter, timeParameter});
  }
}

void MyAnalytic::EventLevelFailed(int level, std::string_view tipo) {
  // Joined twice, level first: stem "x", level 4 and tipo "y" give "x_4_y".
  send(join(join(EVENT_LEVEL_FAILED, level), tipo));
}

void MyAnalytic::EventRestartPressed() {
  send(EVENT_PRESSED_RESTART);
}

void MyAnalytic::EventMapaPresionado(int /*level*/) {
  send(EVENT_PRESSED_MAP);
}

void MyAnalytic::EventMapaMostrado(int /*level*/) {
  send(EVENT_SHOW_MAP);
}

void MyAnalytic::EventShowInter() {
  send(EVENT_SHOW_INTER);
}

void MyAnalytic::EventShowIncentivado() {
  send(EVENT_SHOW_INCENTIVADO);
}

void MyAnalytic::moreappsPressed(std::string_view lugar) {
  // The place goes into the analytics name alone; the social SDK gets the bare stem, so its
  // presses from different places fall under one event.
  send(join(EVENT_PRESSED_MOREAPPS, lugar), EVENT_PRESSED_MOREAPPS);
}

void MyAnalytic::tumblewayPressed() {
  send(EVENT_PRESSED_TUMBLEWAY);
}
