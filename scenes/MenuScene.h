#pragma once

// The level select "Menu": a map of 36 level buttons, level 1 at the bottom, in a view that
// scrolls vertically, each locked until the menu unlocks it with its star badge; and the back
// button to the title screen.
// The buttons are named "Nivel1" to "Nivel36" and "BackButton", which is how the autopilot's
// journey and the tests find them.
void buildMenuScene();
