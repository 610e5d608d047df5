/*
 * Turns failed Recast and Detour assertions into error log lines. The handlers format a failure on
 * the thread where it happened and append it to one mutex-guarded queue; flush later empties that
 * queue into the log. Assertions that fail before install has run do not reach the queue.
 */
#include "platform/nav/NavAssert.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"

// NOTE: the library headers declare these only when NDEBUG is not defined, yet the installed
// libraries always export them.
void dtAssertFailSetCustom(void (*handler)(const char* expression, const char* file, int line));
void rcAssertFailSetCustom(void (*handler)(const char* expression, const char* file, int line));

namespace orb {
namespace {

struct Pending {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::atomic<bool> any{false};
};

Pending& pending() {
  static Pending p;
  return p;
}

void queue(const char* library, const char* expression, const char* file, int line) {
  Pending& p = pending();
  std::lock_guard lock(p.mutex);
  p.lines.push_back(std::string(library) + " assertion failed: " + expression + " (" + file + ":" +
                    std::to_string(line) + ")");
  p.any = true;
}

void onDetourAssert(const char* expression, const char* file, int line) {
  queue("Detour", expression, file, line);
}

void onRecastAssert(const char* expression, const char* file, int line) {
  queue("Recast", expression, file, line);
}

}  // namespace

void NavAssert::install() {
  static std::once_flag once;
  std::call_once(once, [] {
    dtAssertFailSetCustom(&onDetourAssert);
    rcAssertFailSetCustom(&onRecastAssert);
  });
}

void NavAssert::flush() {
  Pending& p = pending();
  // Read without the lock, so a flush with nothing queued costs one atomic load. A failure queued
  // just after this check waits for the next flush.
  if (!p.any) {
    return;
  }
  std::vector<std::string> lines;
  {
    std::lock_guard lock(p.mutex);
    // Swapping keeps the logging outside the lock, so queueing threads do not wait for it.
    lines.swap(p.lines);
    p.any = false;
  }
  for (const std::string& line : lines) {
    Log::error(line);
  }
}

}  // namespace orb
