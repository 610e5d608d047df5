#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdk/EventRecord.h"

namespace orb {

// Where an SDK stand-in puts what it was sent: a file of JSON lines, one object per event
//   {"name":"LEVEL_START_3","params":{"stars":3},"valueToSum":null}
// appended and flushed as each event arrives, and the same records in memory for tests.
class EventJournal {
 public:
  // `sdkName` names the SDK in log lines. The file is opened on the first event; when it cannot
  // be, that is logged once and the records are still kept in memory.
  EventJournal(std::filesystem::path file, std::string sdkName);

  void append(EventRecord record);

  // Every record, oldest first.
  const std::vector<EventRecord>& records() const { return records_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  bool open();
  void writeLine(const EventRecord& record);

  std::filesystem::path file_;
  std::string sdkName_;
  std::ofstream out_;
  bool openFailed_ = false;
  std::vector<EventRecord> records_;
};

}  // namespace orb
