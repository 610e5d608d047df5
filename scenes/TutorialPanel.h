#pragma once

#include <vector>

#include "flow/Tutorial.h"
#include "platform/core/GameObject.h"

class LevelConfiguration;

// The tutorials of the shipped levels, in display order: each mechanic on the level that
// introduces it. Coins, cards and the time trial are goals, so their tutorials go to the first
// level of `catalogue` with that goal (none when no level has it, or without a catalogue); the
// rest are placed by what the mazes hold.
std::vector<Tutorial> levelTutorials(const LevelConfiguration* catalogue);

// Fills the game scene's tutorial panel (the level run's `panelTutos`, still inactive): the
// tutorial picture, which a tap skips to the next tutorial, and the manager that shows the
// tutorials of the level being played when the level run activates the panel.
void buildTutorialPanel(orb::GameObject& panel, const LevelConfiguration* catalogue);
