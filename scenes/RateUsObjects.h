#pragma once

// Places the rating holder and its dialog among the long-lived objects of the first scene
// (once: they survive scene loads).
void buildRateUsObjects();
