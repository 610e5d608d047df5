/*
 * Turns a level number into a maze in the scene by loading its text, parsing it and building the
 * result. A failure to load or parse is logged and returns nullopt before the builder runs.
 */
#include "game/MazeResource.h"

#include <string>

#include "game/MazeBuilder.h"
#include "game/MazeFile.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"

std::optional<MazeInstance> MazeResource::instantiate(int level) {
  const std::string path = "Prefabs/Levels/Labyrinth" + std::to_string(level);
  const std::shared_ptr<const orb::TextAsset> text =
      orb::Service<orb::Resources>::get().loadText(path);
  if (!text) {
    orb::Log::error("MazeResource: level " + std::to_string(level) + " has no maze: " + path +
                    " cannot be loaded");
    return std::nullopt;
  }
  // The asset's own path becomes the source name that error->text() prints.
  const MazeParse parsed = MazeFile::parse(text->text, text->path.string());
  if (!parsed) {
    orb::Log::error("MazeResource: " + parsed.error->text());
    return std::nullopt;
  }
  return MazeBuilder(*parsed.maze).build("Labyrinth" + std::to_string(level));
}
