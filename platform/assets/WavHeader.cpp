/*
 * Works out a WAV's playing time from its headers, without decoding a sample. After checking the
 * RIFF/WAVE signature it walks from chunk to chunk, taking the format from one and the byte count
 * from another, and stops as soon as it has both. The stream must be seekable, as its total size
 * is measured first and chunk bodies are jumped over.
 */
#include "platform/assets/WavHeader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace orb {
namespace {

struct Format {
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;
};

// Starts at the last byte, the most significant one: 44 AC 00 00 (hex) becomes 0x0000AC44, or
// 44100. The result holds at most 4 bytes.
std::uint32_t littleEndian(const char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return value;
}

bool readBytes(std::istream& in, char* out, std::streamsize count) {
  return static_cast<bool>(in.read(out, count));
}

std::streamoff streamSize(std::istream& in) {
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  return size;
}

std::optional<Format> readFormat(std::istream& in, std::uint32_t chunkSize) {
  // PCM's 16 bytes: format tag, channels, sample rate, byte rate, frame size, bits per sample.
  std::array<char, 16> fmt{};
  // A longer chunk is accepted; the caller seeks by the chunk's stated size, so the extra bytes
  // are skipped.
  if (chunkSize < fmt.size() || !readBytes(in, fmt.data(), fmt.size())) {
    return std::nullopt;
  }
  return Format{littleEndian(&fmt[4], 4), static_cast<std::uint16_t>(littleEndian(&fmt[12], 2))};
}

}  // namespace

std::optional<double> wavDurationSeconds(std::istream& in) {
  std::streamoff total = streamSize(in);
  std::array<char, 12> riff{};
  if (total < 0 || !readBytes(in, riff.data(), riff.size()) ||
      std::string_view(riff.data(), 4) != "RIFF" || std::string_view(&riff[8], 4) != "WAVE") {
    return std::nullopt;
  }
  std::optional<Format> format;
  std::optional<std::uint64_t> dataBytes;
  std::array<char, 8> header{};
  // A failed read, as after a seek beyond the end, ends the walk with whatever was found so far.
  while (!(format && dataBytes) && readBytes(in, header.data(), header.size())) {
    std::string_view id(header.data(), 4);
    std::uint32_t size = littleEndian(&header[4], 4);
    std::streamoff start = in.tellg();
    if (id == "fmt ") {
      format = readFormat(in, size);
      if (!format) {
        return std::nullopt;
      }
    } else if (id == "data") {
      dataBytes = std::min<std::uint64_t>(size, static_cast<std::uint64_t>(total - start));
    }
    // Chunks are padded to an even length.
    in.seekg(start + static_cast<std::streamoff>(size) + (size & 1), std::ios::beg);
  }
  if (!format || !dataBytes || format->sampleRate == 0 || format->blockAlign == 0) {
    return std::nullopt;
  }
  // Integer division drops an incomplete last frame: 10 bytes at 4 bytes a frame count as 2
  // frames.
  std::uint64_t frames = *dataBytes / format->blockAlign;
  return static_cast<double>(frames) / format->sampleRate;
}

}  // namespace orb
