/*
 * Appends lines to a file kept under a size cap by moving it aside, and reads such files back.
 * append() opens the file on first use, calls rotate() when the next line would not fit, and
 * tracks the size in `size_` without asking the disk again. Once an open fails, `openFailed_`
 * makes later appends return false without another try.
 */
#include "ads/AdJournalFile.h"

#include <string>
#include <system_error>

#include "platform/core/Log.h"

std::filesystem::path AdJournalFile::oldFileOf(const std::filesystem::path& file) {
  std::filesystem::path old = file;
  old.replace_extension();
  old += ".1";
  old += file.extension();
  return old;
}

AdJournalFile::AdJournalFile(std::filesystem::path file, std::uintmax_t capBytes)
    : file_(std::move(file)), capBytes_(capBytes) {}

bool AdJournalFile::open() {
  if (out_.is_open() || openFailed_) {
    return out_.is_open();
  }
  std::error_code ec;
  // Content from earlier runs counts towards the cap. A missing file sets `ec`, and the value
  // returned with it is no size, so 0 is used.
  const std::uintmax_t existing = std::filesystem::file_size(file_, ec);
  size_ = ec ? 0 : existing;
  out_.open(file_, std::ios::app | std::ios::binary);
  if (!out_.is_open()) {
    openFailed_ = true;
    orb::Log::error("ad journal: cannot open " + file_.string() +
                    "; decisions are kept in memory only");
  }
  return out_.is_open();
}

void AdJournalFile::rotate() {
  // Closed first, since some platforms refuse to rename an open file.
  out_.close();
  std::error_code ec;
  std::filesystem::rename(file_, oldFileOf(file_), ec);
  if (ec) {
    // Without the rename the file would grow past its cap; starting it afresh keeps the bound.
    orb::Log::warning("ad journal: cannot keep the old file (" + ec.message() +
                      "); starting afresh");
    std::filesystem::remove(file_, ec);
  }
  size_ = 0;
  out_.open(file_, std::ios::app | std::ios::binary);
  if (!out_.is_open()) {
    openFailed_ = true;
    orb::Log::error("ad journal: cannot reopen " + file_.string() +
                    "; decisions are kept in memory only");
  }
}

bool AdJournalFile::append(std::string_view line) {
  if (!open()) {
    return false;
  }
  // The 1 is the newline, a single byte because the file is opened in binary mode.
  const std::uintmax_t bytes = line.size() + 1;
  // With a cap of 100 and 90 bytes present, a 9-character line fits exactly and a 10-character one
  // rotates. An empty file is not rotated, which lets an overlong line through.
  if (size_ > 0 && size_ + bytes > capBytes_) {
    rotate();
    if (!out_.is_open()) {
      return false;
    }
  }
  out_.write(line.data(), static_cast<std::streamsize>(line.size()));
  out_.put('\n');
  out_.flush();
  size_ += bytes;
  return true;
}

AdJournalFile::Contents AdJournalFile::read(const std::filesystem::path& file) {
  Contents contents;
  std::ifstream in(file, std::ios::binary);
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty()) {
      continue;
    }
    // With exceptions off, a torn line gives a discarded value, which is not an object and so is
    // counted as skipped.
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(text, nullptr, false);
    if (line.is_object()) {
      contents.lines.push_back(std::move(line));
    } else {
      ++contents.skipped;
    }
  }
  return contents;
}
