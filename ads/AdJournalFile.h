#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// A file of JSON lines that never grows past a cap: before a line would take it over the cap, the
// file becomes the one old file (replacing the previous old one) and a new file starts. Each line
// is written whole and flushed, so a reader sees whole lines except perhaps a torn last one after
// a crash. Main thread only.
class AdJournalFile {
 public:
  // The old file beside `file`: "ads-journal.jsonl" keeps "ads-journal.1.jsonl".
  static std::filesystem::path oldFileOf(const std::filesystem::path& file);

  // [Limit: `capBytes` >= 1; a single line longer than the cap is still written, alone]
  AdJournalFile(std::filesystem::path file, std::uintmax_t capBytes);

  // Appends `line` and a newline; false, logged once, when the file cannot be opened.
  bool append(std::string_view line);

  const std::filesystem::path& path() const { return file_; }

  // The lines of a journal file that parse as JSON objects, oldest first; the others (a line torn
  // by a crash, a stray text) are counted in `skipped`. A missing file has no lines.
  struct Contents {
    std::vector<nlohmann::ordered_json> lines;
    int skipped = 0;
  };
  static Contents read(const std::filesystem::path& file);

 private:
  bool open();
  void rotate();

  std::filesystem::path file_;
  std::uintmax_t capBytes_;
  std::uintmax_t size_ = 0;
  std::ofstream out_;
  bool openFailed_ = false;
};
