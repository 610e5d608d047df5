#pragma once

#include <cstddef>

namespace orb {

class Settings;

// Limits that every request of a transport obeys.
struct HttpOptions {
  // To establish the connection [Limit: > 0, <= 86400].
  double connectTimeoutSeconds = 5;
  // For the whole request, redirects included [Limit: > 0, <= 86400].
  double totalTimeoutSeconds = 15;
  // A transfer slower than this many bytes a second for `lowSpeedSeconds` is aborted
  // [Limit: > 0 each].
  long lowSpeedBytesPerSecond = 100;
  long lowSpeedSeconds = 10;
  // A body larger than this is aborted as it arrives [Limit: > 0].
  std::size_t maxBodyBytes = 1024 * 1024;
  // Redirects followed per request [Limit: >= 0].
  int maxRedirects = 3;

  // Reads "net.connectTimeoutSeconds", "net.totalTimeoutSeconds", "net.lowSpeedBytesPerSecond",
  // "net.lowSpeedSeconds", "net.maxBodyBytes" and "net.maxRedirects". A missing key keeps its
  // default; a value that does not parse or breaks its limit keeps the default and is logged.
  static HttpOptions fromSettings(const Settings& settings);

  friend bool operator==(const HttpOptions&, const HttpOptions&) = default;
};

}  // namespace orb
