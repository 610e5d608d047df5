/*
 * Splits a file into lines while reading it in fixed-size blocks. read() feeds each block to a
 * LineBuilder, which joins the pieces of a line that spans blocks and calls the visitor at each
 * line end. The text a visitor gets points into the builder's buffer and holds only during that
 * call.
 */
#include "server/LogLineReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orb::server {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

// Gathers the pieces of one line across blocks, dropping its bytes once it is too long.
class LineBuilder {
 public:
  LineBuilder(std::size_t maxLineBytes, const LogLineReader::Visit& visit)
      : maxLineBytes_(maxLineBytes), visit_(visit) {}

  void add(std::string_view piece) {
    // The flag stays set until the line ends, so a later short piece is not mistaken for a whole
    // line.
    if (tooLong_ || line_.size() + piece.size() > maxLineBytes_) {
      tooLong_ = true;
      line_.clear();
      return;
    }
    line_ += piece;
  }

  void endLine() {
    visit_(LogLine{tooLong_ ? std::string_view() : std::string_view(line_), tooLong_});
    line_.clear();
    tooLong_ = false;
    started_ = false;
  }

  void feed(std::string_view block) {
    for (std::size_t end; (end = block.find('\n')) != std::string_view::npos;) {
      add(block.substr(0, end));
      endLine();
      block.remove_prefix(end + 1);
    }
    add(block);
    // Nothing is left after a final line end, so "a\n" gives one line, while "a\nb" gives "a" and,
    // through finish(), "b".
    started_ = started_ || !block.empty();
  }

  void finish() {
    if (started_) {
      endLine();
    }
  }

 private:
  std::size_t maxLineBytes_;
  const LogLineReader::Visit& visit_;
  std::string line_;
  bool tooLong_ = false;
  bool started_ = false;  // bytes of a line without its line end yet
};

}  // namespace

bool LogLineReader::read(const std::filesystem::path& file, const Visit& visit,
                         std::string& error) const {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = file.string() + ": " + std::strerror(errno);
    return false;
  }
  LineBuilder lines(maxLineBytes_, visit);
  std::string block(kBlockBytes, '\0');
  bool readAll = true;
  while (true) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      error = file.string() + ": " + std::strerror(errno);
      readAll = false;
    }
    if (n <= 0) {
      break;
    }
    lines.feed(std::string_view(block.data(), static_cast<std::size_t>(n)));
  }
  ::close(fd);
  // After a read error the unfinished line is dropped, as it may be cut short.
  if (readAll) {
    lines.finish();
  }
  return readAll;
}

}  // namespace orb::server
