/*
 * Turns event records into JSON lines and keeps the records themselves. An append goes to the file
 * first, opening it if needed, and then to memory whether or not the write was possible.
 */
#include "platform/sdk/EventJournal.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace orb {
namespace {

nlohmann::ordered_json toJson(const EventRecord& record) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const EventParameter& p : record.params) {
    // A repeated name overwrites the earlier value in the file's object, while the record in
    // memory keeps both.
    std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
  }
  nlohmann::ordered_json line;
  line["name"] = record.name;
  line["params"] = std::move(params);
  // Without a value the key is still written, as null.
  line["valueToSum"] =
      record.valueToSum ? nlohmann::ordered_json(*record.valueToSum) : nlohmann::ordered_json();
  return line;
}

}  // namespace

EventJournal::EventJournal(std::filesystem::path file, std::string sdkName)
    : file_(std::move(file)), sdkName_(std::move(sdkName)) {}

void EventJournal::append(EventRecord record) {
  writeLine(record);
  records_.push_back(std::move(record));
}

bool EventJournal::open() {
  // A failed open is remembered, so later events neither try again nor repeat the error.
  if (out_.is_open() || openFailed_) {
    return out_.is_open();
  }
  out_.open(file_, std::ios::app);
  if (!out_.is_open()) {
    openFailed_ = true;
    Log::error(sdkName_ + ": cannot open the event file " + file_.string() +
               "; events are kept in memory only");
  }
  return out_.is_open();
}

void EventJournal::writeLine(const EventRecord& record) {
  if (!open()) {
    return;
  }
  // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
  out_ << toJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
       << '\n';
  out_.flush();
}

}  // namespace orb
