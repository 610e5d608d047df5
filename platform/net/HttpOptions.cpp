/*
 * Builds request limits from settings, starting from the defaults of a fresh `HttpOptions`. Each
 * key goes through a reader that returns the default for a missing key, and logs and returns it
 * for an unusable value. The limits are independent, so one bad value leaves the others in force.
 */
#include "platform/net/HttpOptions.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace orb {
namespace {

void reportRejected(const Settings& settings, const std::string& key) {
  Log::warning("Http: setting " + key + " = '" + settings.getString(key) +
               "' is not usable; the default is kept");
}

double readSeconds(const Settings& settings, const std::string& key, double fallback) {
  if (!settings.has(key)) {
    return fallback;
  }
  // A day is far beyond any sensible limit and keeps the millisecond conversion in range.
  constexpr double kMaxSeconds = 24 * 60 * 60;
  const double value = settings.getDouble(key, 0);
  // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
  if (!(value > 0 && value <= kMaxSeconds)) {
    reportRejected(settings, key);
    return fallback;
  }
  return value;
}

long long readCount(const Settings& settings, const std::string& key, long long fallback,
                    long long minimum, long long maximum) {
  if (!settings.has(key)) {
    return fallback;
  }
  // The fallback lies just below the range, so text that does not parse fails the next test: with
  // a minimum of 1 it reads as 0.
  const long long value = settings.getInt(key, minimum - 1);
  if (value < minimum || value > maximum) {
    reportRejected(settings, key);
    return fallback;
  }
  return value;
}

}  // namespace

HttpOptions HttpOptions::fromSettings(const Settings& settings) {
  // This is 2^31, so `kLongMax - 1` is 2147483647, which fits a `long` of 32 bits.
  constexpr long long kLongMax = 1LL << 31;
  HttpOptions o;
  o.connectTimeoutSeconds =
      readSeconds(settings, "net.connectTimeoutSeconds", o.connectTimeoutSeconds);
  o.totalTimeoutSeconds = readSeconds(settings, "net.totalTimeoutSeconds", o.totalTimeoutSeconds);
  o.lowSpeedBytesPerSecond = static_cast<long>(
      readCount(settings, "net.lowSpeedBytesPerSecond", o.lowSpeedBytesPerSecond, 1, kLongMax - 1));
  o.lowSpeedSeconds = static_cast<long>(
      readCount(settings, "net.lowSpeedSeconds", o.lowSpeedSeconds, 1, kLongMax - 1));
  o.maxBodyBytes = static_cast<std::size_t>(readCount(
      settings, "net.maxBodyBytes", static_cast<long long>(o.maxBodyBytes), 1, 1LL << 40));
  o.maxRedirects =
      static_cast<int>(readCount(settings, "net.maxRedirects", o.maxRedirects, 0, kLongMax - 1));
  return o;
}

}  // namespace orb
