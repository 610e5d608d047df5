/*
 * Registers two host callbacks that save the preferences; a return to the foreground saves
 * nothing.
 */
#include "platform/prefs/PrefsLifecycle.h"

namespace orb {

void flushPrefsWithHost(Host& host, Prefs& prefs) {
  host.onBackground([&prefs](bool background) {
    if (background) {
      prefs.save();
    }
  });
  host.onShutdown([&prefs] { prefs.save(); });
}

}  // namespace orb
