#pragma once

// The title screen "Splash": the start button (to the level select), the settings button with
// the settings panel it opens and closes, and the more-apps button.
void buildSplashScene();
