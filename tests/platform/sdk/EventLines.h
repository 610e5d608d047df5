#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/sdk/EventRecord.h"

namespace orb {

// Readable records in test failure messages.
void PrintTo(const EventParameter& parameter, std::ostream* out);
void PrintTo(const EventRecord& record, std::ostream* out);

namespace test {

// Reads an SDK stand-in's event file back into records: JSON integers as integers, other numbers
// as floating point, a null value to sum as none. Every line that is not one JSON event object
// fails the running test.
std::vector<EventRecord> readEventLines(const std::filesystem::path& file);

}  // namespace test
}  // namespace orb
