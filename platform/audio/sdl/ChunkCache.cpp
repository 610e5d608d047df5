/*
 * Loads an effect file through SDL_mixer at its first lookup and answers later lookups from the
 * map.
 */
#include "platform/audio/sdl/ChunkCache.h"

#include <SDL_mixer.h>

#include "platform/core/Log.h"

namespace orb {

void ChunkCache::FreeChunk::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

Mix_Chunk* ChunkCache::find(const std::filesystem::path& file) {
  auto it = chunks_.find(file);
  if (it == chunks_.end()) {
    std::unique_ptr<Mix_Chunk, FreeChunk> chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
      Log::warning("sound: cannot decode " + file.string() + ": " + Mix_GetError());
    }
    // A failed load is stored as null, so the next lookup finds an entry and does not load again.
    it = chunks_.emplace(file, std::move(chunk)).first;
  }
  return it->second.get();
}

}  // namespace orb
