#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orb::server {

// The house-ad impressions a request log records, counted per UTC day, campaign, resource,
// placement, country and language. An impression is a line of a GET answered 200 whose query
// carries `id_campanya`: a house-ad page opened with its tracking parameters (`id_campanya`,
// `id_recurso`, `id_ubicacion`, `pais`, `idioma`). A parameter given more than once counts with
// its first value, one missing as empty text. A line that is not a whole record of the log (a
// torn end, garbage, a line longer than kMaxLineBytes) is skipped and counted as such.
//
// Memory stays bounded whatever the log holds: at most kMaxRows distinct rows are listed (fewer if
// so made), and a
// value longer than kMaxValueBytes is not; impressions beyond are counted as unlisted.
class ImpressionReport {
 public:
  // Day ("2024-05-01"), campaign, resource, placement, country, language.
  using Key = std::array<std::string, 6>;

  static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxRows = 100000;
  static constexpr std::size_t kMaxValueBytes = 256;

  // Lists at most `maxRows` distinct rows.
  explicit ImpressionReport(std::size_t maxRows = kMaxRows) : maxRows_(maxRows) {}

  // Reads the log `log` with its rotated files, oldest first (see rotatedLogFiles). A file that
  // cannot be read is named in `problems` and the others are still read.
  static ImpressionReport ofLog(const std::filesystem::path& log);

  // Counts one line of the log, without its line end.
  void addLine(std::string_view line);
  // Counts a line that was too long to read as skipped.
  void skipLine();

  const std::map<Key, std::uint64_t>& rows() const { return rows_; }
  // Impressions per day, every impression included.
  const std::map<std::string, std::uint64_t>& days() const { return days_; }
  const std::vector<std::filesystem::path>& files() const { return files_; }
  const std::vector<std::string>& problems() const { return problems_; }
  std::uint64_t lines() const { return lines_; }
  std::uint64_t skipped() const { return skipped_; }
  std::uint64_t impressions() const { return impressions_; }
  std::uint64_t unlisted() const { return unlisted_; }

 private:
  void count(Key key);

  std::size_t maxRows_;
  std::map<Key, std::uint64_t> rows_;
  std::map<std::string, std::uint64_t> days_;
  std::vector<std::filesystem::path> files_;
  std::vector<std::string> problems_;
  std::uint64_t lines_ = 0;
  std::uint64_t skipped_ = 0;
  std::uint64_t impressions_ = 0;
  std::uint64_t unlisted_ = 0;
};

}  // namespace orb::server
