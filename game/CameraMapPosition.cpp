/*
 * Looks up the level to play once, at start, and copies the matching entry's size and marker
 * position onto this object. With no match it logs and changes neither.
 */
#include "game/CameraMapPosition.h"

#include <algorithm>
#include <string>

#include "game/Progress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

void CameraMapPosition::start() {
  if (levelRangeCamPositions.empty()) {
    orb::Log::error("CameraMapPosition: no level ranges; the map camera keeps its framing");
    return;
  }
  const int level = Progress::levelToPlay();
  const auto chosen = std::find_if(levelRangeCamPositions.begin(), levelRangeCamPositions.end(),
                                   [level](const LevelRangeCamPosition& range) {
                                     // The exclusive end lets ranges share a bound: with 1 to 10
                                     // and 10 to 20, level 10 fails the first and takes the
                                     // second.
                                     return level < range.levelEnd && level >= range.levelStart;
                                   });
  if (chosen == levelRangeCamPositions.end()) {
    orb::Log::warning("CameraMapPosition: no level range holds level " + std::to_string(level) +
                      "; the map camera keeps its framing");
    return;
  }
  if (orb::Camera* camera = getComponent<orb::Camera>()) {
    camera->setOrthographicSize(chosen->Size);
  } else {
    orb::Log::error("CameraMapPosition: '" + gameObject().name() + "' has no camera to size");
  }
  // Runs even when the camera is missing, so only the sizing is skipped.
  transform().setPosition(chosen->transform->transform().position());
}
