/*
 * Checks wavDurationSeconds on byte strings built in memory, for well-formed files, for unusual
 * but usable ones and for streams that must give no duration. The valid cases mostly aim at 0.25
 * s, reached from different rates and frame sizes.
 */
#include "platform/assets/WavHeader.h"

#include <sstream>

#include <gtest/gtest.h>

#include "tests/platform/assets/WavBytes.h"

namespace orb {
namespace {

using namespace orb::test;

std::optional<double> durationOf(const std::string& bytes) {
  std::istringstream in(bytes);
  return wavDurationSeconds(in);
}

TEST(WavHeader, DurationIsFramesOverSampleRate) {
  EXPECT_EQ(durationOf(pcmWav(22050, 1, 16, 11025)), 0.5);
  EXPECT_EQ(durationOf(pcmWav(44100, 2, 16, 44100)), 1.0);
  EXPECT_EQ(durationOf(pcmWav(8000, 1, 8, 2000)), 0.25);
  // A frame here is 2 x 24 / 8 = 6 bytes, which is not a power of two.
  EXPECT_EQ(durationOf(pcmWav(48000, 2, 24, 12000)), 0.25);
}

TEST(WavHeader, SkipsOddSizedChunksAndAcceptsAnyChunkOrder) {
  std::string data = chunk("data", std::string(4000, '\0'));
  // Three bytes and a pad byte; a reader that forgets the pad loses its place in the chunks that
  // follow.
  std::string list = chunk("LIST", "abc");
  EXPECT_EQ(durationOf(riff(list + fmtChunk(8000, 1, 16) + data)), 0.25);
  // The data size is met before the format that gives it meaning, so it has to be kept until then.
  EXPECT_EQ(durationOf(riff(data + list + fmtChunk(8000, 1, 16))), 0.25);
}

TEST(WavHeader, ReadsFormatChunksLongerThanPcmNeeds) {
  // Two more bytes make the format body 18 long instead of 16.
  std::string extended = fmtChunk(16000, 1, 16, le(0, 2));
  EXPECT_EQ(durationOf(riff(extended + chunk("data", std::string(8000, '\0')))), 0.25);
}

TEST(WavHeader, DataChunkClaimingMoreThanTheFileHoldsCountsWhatIsThere) {
  // The data chunk is added by hand because chunk() would write the true size. The 4000 bytes
  // present are 2000 frames, or 0.25 s at 8000 Hz.
  std::string truncated =
      riff(fmtChunk(8000, 1, 16)) + "data" + le(0xffffffffu, 4) + std::string(4000, '\0');
  EXPECT_EQ(durationOf(truncated), 0.25);
}

TEST(WavHeader, PartialLastFrameIsNotCounted) {
  // 4001 bytes hold 2000 two-byte frames and half of another.
  std::string data = chunk("data", std::string(4001, '\0'));
  EXPECT_EQ(durationOf(riff(fmtChunk(8000, 1, 16) + data)), 0.25);
}

struct BadCase {
  const char* what;
  std::string bytes;
};

class WavHeaderRejects : public testing::TestWithParam<BadCase> {};

TEST_P(WavHeaderRejects, StreamsThatAreNotUsableWav) {
  EXPECT_FALSE(durationOf(GetParam().bytes).has_value()) << GetParam().what;
}

// Zero rate and zero frame size would both end up as divisors. The last case stops at byte 20,
// right after the format chunk's size field.
INSTANTIATE_TEST_SUITE_P(
    Streams, WavHeaderRejects,
    testing::Values(
        BadCase{"empty", ""}, BadCase{"text", "hello world, this is not audio"},
        BadCase{"RIFX", "RIFX" + pcmWav(8000, 1, 16, 10).substr(4)},
        BadCase{"AVI", pcmWav(8000, 1, 16, 10).replace(8, 4, "AVI ")},
        BadCase{"no data", riff(fmtChunk(8000, 1, 16))},
        BadCase{"no fmt", riff(chunk("data", std::string(100, '\0')))},
        BadCase{"zero rate", riff(fmtChunk(0, 1, 16) + chunk("data", std::string(100, '\0')))},
        BadCase{"zero frame size",
                riff(fmtChunk(8000, 0, 16) + chunk("data", std::string(100, '\0')))},
        BadCase{"short fmt", riff(chunk("fmt ", std::string(10, '\1')) + chunk("data", "ab"))},
        BadCase{"cut in the header", pcmWav(8000, 1, 16, 10).substr(0, 20)}));

}  // namespace
}  // namespace orb
