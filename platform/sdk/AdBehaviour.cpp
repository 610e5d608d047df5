/*
 * Fills an ad format's behaviour from the settings, choosing for each field separately between the
 * format's own key and the SDK-wide one, so a format can override a single field and share the
 * rest.
 */
#include "platform/sdk/AdBehaviour.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace orb {
namespace {

// The key of `field` for this kind when set, else the SDK-wide key.
std::string keyFor(const Settings& settings, const std::string& sdkPrefix, const std::string& kind,
                   const std::string& field) {
  // Only the presence of the specific key counts: one with an unusable value still hides the
  // SDK-wide key.
  std::string specific = sdkPrefix + "." + kind + "." + field;
  return settings.has(specific) ? specific : sdkPrefix + "." + field;
}

}  // namespace

AdBehaviour AdBehaviour::fromSettings(const Settings& settings, const std::string& sdkPrefix,
                                      const std::string& kind) {
  auto key = [&](const char* field) { return keyFor(settings, sdkPrefix, kind, field); };
  AdBehaviour b;
  b.fill = settings.getBool(key("fill"), b.fill);
  // Values below the limit are raised to it, so 0 or -5 becomes 1 frame.
  b.loadFrames = static_cast<int>(std::max(1LL, settings.getInt(key("loadFrames"), b.loadFrames)));
  b.loadError = settings.getString(key("loadError"));
  b.showError = settings.getString(key("showError"));
  b.closeAfterSeconds = std::max(0.0, settings.getDouble(key("closeAfterSeconds"), 0));
  const std::string outcomeKey = key("outcome");
  if (settings.has(outcomeKey)) {
    // An unreadable text leaves `b.outcome` at its default, Finished.
    if (auto outcome = parseShowResult(settings.getString(outcomeKey))) {
      b.outcome = *outcome;
    } else {
      Log::warning("Setting \"" + outcomeKey + "\" is not finished, skipped or failed: \"" +
                   settings.getString(outcomeKey) + "\"; ads finish");
    }
  }
  return b;
}

}  // namespace orb
