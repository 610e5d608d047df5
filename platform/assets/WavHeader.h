#pragma once

#include <istream>
#include <optional>

namespace orb {

// The playing time of a RIFF/WAVE stream [s]: whole sample frames of the "data" chunk divided
// by the sample rate of the "fmt " chunk. Chunks may come in any order; unknown chunks are
// skipped. A "data" chunk that claims more bytes than the stream holds counts only what is
// there. Nothing when the stream is not RIFF/WAVE, lacks either chunk, or has a sample rate or
// frame size of 0. Reads from the stream's start; the position afterwards is unspecified.
std::optional<double> wavDurationSeconds(std::istream& in);

}  // namespace orb
