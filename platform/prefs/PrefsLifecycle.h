#pragma once

#include "platform/core/Host.h"
#include "platform/prefs/Prefs.h"

namespace orb {

// Makes the host flush `prefs` when the app goes to the background and at shutdown: an
// acknowledged flush survives a crash, and a backgrounded app may be killed without warning.
// `prefs` must outlive the host's shutdown.
void flushPrefsWithHost(Host& host, Prefs& prefs);

}  // namespace orb
