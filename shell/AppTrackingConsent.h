#pragma once

#include "platform/core/Behaviour.h"

// Where the app would ask for permission to track the player across apps. Only the iOS build has
// such a prompt; on this platform nothing is asked, so the component does nothing at creation or
// start and no answer is stored.
class AppTrackingConsent : public orb::Behaviour {};
