#pragma once

#include <string>

#include "platform/core/Settings.h"

// Checks the settings once every layer is read, before any part of the game reads them. False,
// with `error` naming the setting, when "appId" is not a whole number (the mediation server and
// the analytics need an integer id). A "mediation.server" or "houseads.server" address without
// its trailing "/" gets one, logged at info level: their readers append endpoint paths to it.
bool checkSettings(orb::Settings& settings, std::string& error);
