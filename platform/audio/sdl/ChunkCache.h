#pragma once

#include <filesystem>
#include <map>
#include <memory>

struct Mix_Chunk;

namespace orb {

// Effect clips decoded once into SDL_mixer chunks in the mixer's format, kept by file path for
// as long as the cache lives. The mixer must stay open until the cache is gone. Main thread only.
class ChunkCache {
 public:
  // The decoded clip, or null when SDL_mixer cannot read it: logged once a file, and not retried.
  Mix_Chunk* find(const std::filesystem::path& file);

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const;
  };
  std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, FreeChunk>> chunks_;
};

}  // namespace orb
