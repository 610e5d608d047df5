#pragma once

namespace orb {

// Recast and Detour, as installed, are built with their assertions on, and some of them fire on
// inputs the libraries otherwise handle. These handlers turn a failed assertion into a log line
// instead of an abort. Assertions may fail on the build threads, so they are queued and written
// to the log by the main thread.
class NavAssert {
 public:
  // Installs the handlers once; safe to call from any thread.
  static void install();
  // Writes the queued assertion failures to the log (main thread).
  static void flush();
};

}  // namespace orb
