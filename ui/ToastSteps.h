#pragma once

#include "platform/core/Task.h"

// The timing both toast kinds share. Counters advance by the scaled frame time, so a time scale
// of 0 holds a toast where it is.

// Waits, frame by frame, until `seconds` of scaled time have been counted.
orb::Task holdToast(double seconds);

// The alpha of a fade `elapsed` seconds into `duration`: from 0 to 1 for a fade-in, from 1 to 0
// otherwise, reaching the end value exactly once `elapsed` reaches `duration`.
float toastFadeAlpha(bool fadeIn, double elapsed, double duration);
