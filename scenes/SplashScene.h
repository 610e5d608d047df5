#pragma once

// The title screen; for now an empty stage the intro hands over to.
void buildSplashScene();
