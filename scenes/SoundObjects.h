#pragma once

// Places the sound manager, with its effects and music sources and every clip, among the
// long-lived objects of the first scene.
void buildSoundObjects();
