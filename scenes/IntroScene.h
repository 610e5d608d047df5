#pragma once

// The first scene of the build: it holds the objects that live for the whole run and, after
// 3 seconds, loads "Splash".
void buildIntroScene();
