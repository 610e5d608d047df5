/*
 * Turns event files back into `EventRecord` values and prints records legibly when a comparison
 * fails. `readEventLines` parses line by line, `recordOf` builds a record from each object, and
 * `valueOf` picks the type of each parameter. A malformed line becomes a test failure through the
 * JSON library's exceptions, and reading goes on with the next line.
 */
#include "tests/platform/sdk/EventLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace orb {

void PrintTo(const EventParameter& parameter, std::ostream* out) {
  *out << parameter.name << "=";
  // A floating-point 3 streams as `3`, just like the integer, so the suffix added below shows
  // which one a mismatch holds.
  std::visit([out](const auto& value) { *out << value; }, parameter.value);
  *out << (std::holds_alternative<std::int64_t>(parameter.value) ? " (int)" : "");
}

void PrintTo(const EventRecord& record, std::ostream* out) {
  *out << record.name << " {";
  for (const EventParameter& p : record.params) {
    *out << " ";
    PrintTo(p, out);
  }
  *out << " }";
  if (record.valueToSum) {
    *out << " sum " << *record.valueToSum;
  }
}

namespace test {
namespace {

EventValue valueOf(const nlohmann::ordered_json& value) {
  // Has to come before the general number test, which is true for integers as well and would turn
  // 3 into a double.
  if (value.is_number_integer()) {
    return value.get<std::int64_t>();
  }
  if (value.is_number()) {
    return value.get<double>();
  }
  // Anything but a string throws here, which `readEventLines` reports as a bad line.
  return value.get<std::string>();
}

EventRecord recordOf(const nlohmann::ordered_json& line) {
  // `at` throws on a missing key, and `ordered_json` keeps the parameters in file order, which the
  // comparison of vectors depends on.
  EventRecord record{line.at("name").get<std::string>(), {}, std::nullopt};
  for (const auto& [name, value] : line.at("params").items()) {
    record.params.push_back({name, valueOf(value)});
  }
  if (!line.at("valueToSum").is_null()) {
    record.valueToSum = line.at("valueToSum").get<double>();
  }
  return record;
}

}  // namespace

std::vector<EventRecord> readEventLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  // A fatal assertion cannot be used in a function that returns a value; a missing file is
  // reported and yields no records.
  EXPECT_TRUE(in.is_open()) << "no event file " << file;
  std::vector<EventRecord> records;
  std::string text;
  while (std::getline(in, text)) {
    try {
      records.push_back(recordOf(nlohmann::ordered_json::parse(text)));
    } catch (const nlohmann::ordered_json::exception& e) {
      ADD_FAILURE() << "not an event line: " << text << " (" << e.what() << ")";
    }
  }
  return records;
}

}  // namespace test
}  // namespace orb
