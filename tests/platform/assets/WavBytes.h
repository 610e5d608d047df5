/*
 * Builds small WAV files in memory for tests. pcmWav is assembled from the smaller helpers, which
 * tests also call directly to make unusual or broken files.
 */
#pragma once

#include <cstdint>
#include <string>

namespace orb::test {

// Little-endian building blocks for hand-made WAV files.
inline std::string le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    // Low byte first: le(11025, 2), or 0x2B11, gives 11 2B.
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  }
  return out;
}

inline std::string chunk(const std::string& id, const std::string& body) {
  std::string out = id + le(static_cast<std::uint32_t>(body.size()), 4) + body;
  // Chunks start on even offsets, so an odd body gets a pad byte that its size field leaves out:
  // "abc" states 3 but takes 4.
  if (body.size() % 2 == 1) {
    out.push_back('\0');
  }
  return out;
}

inline std::string fmtChunk(std::uint32_t rate, int channels, int bits,
                            const std::string& extra = {}) {
  int blockAlign = channels * bits / 8;
  return chunk("fmt ", le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * blockAlign, 4) +
                           le(blockAlign, 2) + le(bits, 2) + extra);
}

inline std::string riff(const std::string& chunks) {
  // The extra 4 counts the "WAVE" tag.
  return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// A silent PCM file of `frames` sample frames.
inline std::string pcmWav(std::uint32_t rate, int channels, int bits, std::uint32_t frames) {
  std::string samples(static_cast<std::size_t>(frames) * channels * bits / 8, '\0');
  return riff(fmtChunk(rate, channels, bits) + chunk("data", samples));
}

}  // namespace orb::test
