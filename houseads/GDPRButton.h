#pragma once

#include "platform/core/Behaviour.h"

// Marks the settings panel's button that reopens the consent popup.
class GDPRButton : public orb::Behaviour {};
