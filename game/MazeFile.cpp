/*
 * Parses a maze drawn in characters into cells and the sides between them, and answers questions
 * about that grid. MazeFile::parse runs a MazeReader once: header settings, grid size, rows, then
 * checks on the whole. These steps share maze_, which they fill, and error_, which keeps the first
 * fault and stops the later steps. Wall rows and cell rows alternate, as do side and cell
 * characters within a cell row, so C by R cells take 2C + 1 by 2R + 1 characters.
 */
#include "game/MazeFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "game/MazeMetrics.h"

namespace {

// text is a view into the text being parsed, so a Line must not outlive it.
struct Line {
  int number = 0;  // 1-based
  std::string_view text;
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 1;
  // A line break at the very end starts no further line, while an empty line in the middle still
  // takes a number, so reported places match a text editor.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without this, Windows line ends would add a character to each row, and readSize would reject
    // the even width.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back({number++, line});
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

std::size_t firstNonBlank(std::string_view text) {
  return text.find_first_not_of(" \t");
}

std::string_view trim(std::string_view text) {
  const std::size_t begin = firstNonBlank(text);
  if (begin == std::string_view::npos) {
    return {};
  }
  const std::size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

bool isBlankOrComment(std::string_view text) {
  const std::string_view t = trim(text);
  return t.empty() || t.front() == '#';
}

// A character as a message shows it: 'x', or its byte value when it does not print.
std::string shown(char c) {
  // Where char is signed, a byte such as 0xC3 is negative and would print with extra leading
  // digits; as unsigned it shows as byte 0xC3.
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte >= 0x7f) {
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "byte 0x%02X", byte);
    return buffer.data();
  }
  return std::string("'") + c + "'";
}

// Both numbers are 1-based places in the file, not the row and column of a MazeCell.
std::string cellName(int row, int column) {
  return "line " + std::to_string(row) + ", column " + std::to_string(column);
}

}  // namespace

// Reads a maze file from top to bottom and stops at the first fault, which it reports with its
// place in the file.
class MazeReader {
 public:
  // lines_ holds views into text, so the text must outlive the reader; parse ensures this by
  // making and using the reader in one expression.
  MazeReader(std::string_view text, std::string source)
      : lines_(splitLines(text)), source_(std::move(source)) {}

  // Call once per reader: it moves maze_ or error_ out and does not reset the other fields.
  MazeParse read() {
    const std::size_t gridStart = readHeader();
    if (!error_ && gridStart == lines_.size()) {
      fail(static_cast<int>(lines_.size()) + 1, 1,
           "expected the maze grid: a wall row such as '+-+-+'");
    }
    if (!error_) {
      readGrid(gridStart);
    }
    if (error_) {
      return {std::nullopt, std::move(error_)};
    }
    return {std::move(maze_), std::nullopt};
  }

 private:
  struct Place {
    int line = 0;
    int column = 0;
  };

  // Keeps the first fault and drops later ones. It does not stop the caller, which must return or
  // test error_ itself.
  void fail(int line, int column, std::string message) {
    if (!error_) {
      error_ = MazeError{source_, line, column, std::move(message)};
    }
  }

  // Header lines come before the first line that starts with '+': "name = value", blank lines
  // and '#' comments. Returns the index of the grid's first line.
  std::size_t readHeader() {
    std::size_t i = 0;
    for (; i < lines_.size() && !error_; ++i) {
      const Line& line = lines_[i];
      // Trimmed, so an indented '+' also ends the header; readSize then rejects it for not
      // starting at column 1.
      const std::string_view t = trim(line.text);
      if (!t.empty() && t.front() == '+') {
        break;
      }
      if (!isBlankOrComment(line.text)) {
        readSetting(line);
      }
    }
    return i;
  }

  void readSetting(const Line& line) {
    std::string_view text = line.text;
    // A comment may follow the value. The caller has ruled out blank lines and lines that start
    // with '#', so some text is left and keyColumn is valid.
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
      text = text.substr(0, hash);
    }
    const int keyColumn = static_cast<int>(firstNonBlank(text)) + 1;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      fail(line.number, keyColumn, "expected 'name = value' in the header");
      return;
    }
    const std::string key(trim(text.substr(0, equals)));
    const std::string_view value = trim(text.substr(equals + 1));
    const std::size_t valueAt = firstNonBlank(text.substr(equals + 1));
    // In 'queenSpeed = 2' the '=' is at index 11 and one blank follows, so the column is 11 + 1 +
    // 1 + 1 = 14. With no value it is the column right after the '='.
    const int valueColumn =
        static_cast<int>(equals + 1 + (valueAt == std::string_view::npos ? 0 : valueAt)) + 1;
    if (key != "detectionDistance" && key != "aleatoryMode" && key != "queenSpeed") {
      fail(line.number, keyColumn,
           "unknown header value '" + key +
               "'; expected detectionDistance, aleatoryMode or queenSpeed");
      return;
    }
    for (const auto& [seen, seenLine] : seenKeys_) {
      if (seen == key) {
        fail(line.number, keyColumn,
             key + " is set twice (first on line " + std::to_string(seenLine) + ")");
        return;
      }
    }
    seenKeys_.emplace_back(key, line.number);
    float number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character it cannot use, so '3m' would pass as 3 without the
    // end test. It also accepts 'inf' and 'nan', which isfinite turns away.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() ||
        !std::isfinite(number)) {
      fail(line.number, valueColumn,
           "expected a number for " + key + ", found '" + std::string(value) + "'");
      return;
    }
    applySetting(key, number, {line.number, valueColumn});
  }

  // A rejected number is still stored, but read() hands out no maze once error_ is set.
  void applySetting(const std::string& key, float number, Place at) {
    if (key == "detectionDistance") {
      if (number < 0) {
        fail(at.line, at.column, "expected a detectionDistance of 0 or more");
      }
      maze_.detectionDistance = number;
    } else if (key == "aleatoryMode") {
      if (number != 0 && number != 1) {
        fail(at.line, at.column, "expected 0 (patrol in order) or 1 (at random) for aleatoryMode");
      }
      maze_.aleatoryMode = number == 1;
    } else {
      // Stands for queenSpeed, as readSetting lets only the three known names through; a fourth
      // name would need its own branch before this one.
      if (number <= 0) {
        fail(at.line, at.column, "expected a queenSpeed above 0");
      }
      maze_.queenSpeed = number;
    }
  }

  void readGrid(std::size_t first) {
    std::size_t last = first;
    // A valid row starts with '+' or '|', so a blank line cannot be part of the grid.
    while (last < lines_.size() && !trim(lines_[last].text).empty()) {
      ++last;
    }
    const Line& top = lines_[first];
    const int width = static_cast<int>(top.text.size());
    const int height = static_cast<int>(last - first);
    if (!readSize(top, width, height)) {
      return;
    }
    for (std::size_t i = first; i < last && !error_; ++i) {
      readRow(lines_[i], static_cast<int>(i - first), width, height);
    }
    for (std::size_t i = last; i < lines_.size() && !error_; ++i) {
      if (!isBlankOrComment(lines_[i].text)) {
        fail(lines_[i].number, static_cast<int>(firstNonBlank(lines_[i].text)) + 1,
             "unexpected text after the maze (the grid ends at the first blank line)");
      }
    }
    if (!error_) {
      checkPieces(top.number, lines_[last - 1].number);
    }
  }

  // Derives the cell counts and sizes the arrays, so it must succeed before readRow stores
  // anything. A top row of 7 characters and 5 rows give 3 by 2 cells, with 3 * 3 = 9 horizontal
  // sides and 2 * 4 = 8 vertical ones.
  bool readSize(const Line& top, int width, int height) {
    if (top.text.front() != '+') {
      fail(top.number, 1, "expected the maze's top wall row to start at column 1");
      return false;
    }
    if (width < 3 || width % 2 == 0) {
      fail(top.number, width, "expected a wall row of the form '+-+-+', ending with '+'");
      return false;
    }
    if (height < 3 || height % 2 == 0) {
      // Points at the line after the last row, where the closing wall row would stand.
      fail(top.number + height, 1, "expected a wall row such as '+-+-+' to close the maze");
      return false;
    }
    maze_.columns_ = (width - 1) / 2;
    maze_.rows_ = (height - 1) / 2;
    if (maze_.columns_ > MazeFile::kMaxCells || maze_.rows_ > MazeFile::kMaxCells) {
      fail(top.number, 1,
           "the maze is " + std::to_string(maze_.columns_) + " by " + std::to_string(maze_.rows_) +
               " cells; expected at most " + std::to_string(MazeFile::kMaxCells) + " each way");
      return false;
    }
    const auto cells = static_cast<std::size_t>(maze_.columns_ * maze_.rows_);
    maze_.items_.assign(cells, MazeItem::Empty);
    maze_.horizontal_.assign(static_cast<std::size_t>((maze_.rows_ + 1) * maze_.columns_),
                             MazeSide::Wall);
    maze_.vertical_.assign(static_cast<std::size_t>(maze_.rows_ * (maze_.columns_ + 1)),
                           MazeSide::Wall);
    return true;
  }

  void readRow(const Line& line, int y, int width, int height) {
    const int length = static_cast<int>(line.text.size());
    // Points at the first missing or first surplus character: in a maze 7 wide, column 6 for a row
    // of 5 and column 8 for a row of 9.
    if (length != width) {
      fail(line.number, std::min(length, width) + 1,
           "this row has " + std::to_string(length) + " characters; expected " +
               std::to_string(width) + " like the maze's first row");
      return;
    }
    const bool border = y == 0 || y == height - 1;
    for (int x = 0; x < width && !error_; ++x) {
      const char c = line.text[static_cast<std::size_t>(x)];
      const Place at{line.number, x + 1};
      // y 0 is the north outer wall, y 1 is cell row 0, and y 2 is the wall line between cell rows
      // 0 and 1.
      if (y % 2 == 0) {
        readWallRow(c, at, x, y / 2, border);
      } else {
        readCellRow(c, at, x, (y - 1) / 2, x == 0 || x == width - 1);
      }
    }
  }

  void readWallRow(char c, Place at, int x, int row, bool border) {
    if (x % 2 == 0) {
      if (c != '+') {
        fail(at.line, at.column, "expected '+' at a wall corner, found " + shown(c));
      }
      return;
    }
    const std::optional<MazeSide> side = sideOf(c, '-', '=');
    if (!side) {
      fail(at.line, at.column,
           "expected '-' (wall), ' ' (open) or '=' (narrow passage), found " + shown(c));
    } else if (border && *side != MazeSide::Wall) {
      fail(at.line, at.column, "expected '-': the maze's outer wall must be closed");
    } else {
      // x 1, 3, 5 are columns 0, 1, 2. row counts wall lines, so it runs up to rows_, the line
      // south of the last cells.
      maze_.horizontal_[static_cast<std::size_t>(row * maze_.columns_ + (x - 1) / 2)] = *side;
    }
  }

  void readCellRow(char c, Place at, int x, int row, bool border) {
    if (x % 2 == 0) {
      const std::optional<MazeSide> side = sideOf(c, '|', ':');
      if (!side) {
        fail(at.line, at.column,
             "expected '|' (wall), ' ' (open) or ':' (narrow passage), found " + shown(c));
      } else if (border && *side != MazeSide::Wall) {
        fail(at.line, at.column, "expected '|': the maze's outer wall must be closed");
      } else {
        maze_.vertical_[static_cast<std::size_t>(row * (maze_.columns_ + 1) + x / 2)] = *side;
      }
      return;
    }
    readCell(c, at, MazeCell{(x - 1) / 2, row});
  }

  // The narrow sign depends on the kind of row, so '=' between two cells of a row gives no side
  // and is reported.
  static std::optional<MazeSide> sideOf(char c, char wall, char narrow) {
    if (c == wall) {
      return MazeSide::Wall;
    }
    if (c == ' ') {
      return MazeSide::Open;
    }
    if (c == narrow) {
      return MazeSide::Narrow;
    }
    return std::nullopt;
  }

  void readCell(char c, Place at, MazeCell cell) {
    // Digits are taken before the legend is asked, so a digit added to the legend would have no
    // effect here.
    if (c >= '0' && c <= '9') {
      readPatrolPoint(c - '0', at, cell);
      return;
    }
    const std::optional<MazeItem> item = MazeLegend::item(c);
    if (!item) {
      fail(
          at.line, at.column,
          "unknown symbol " + shown(c) + "; expected one of " + std::string(MazeLegend::symbols()));
      return;
    }
    maze_.items_[maze_.index(cell)] = *item;
    if (*item == MazeItem::Start) {
      placeOnce(startAt_, at, "heroine start '@'");
      maze_.start_ = cell;
    } else if (*item == MazeItem::Rabbit) {
      placeOnce(rabbitAt_, at, "rabbit 'R'");
      maze_.rabbit_ = cell;
    } else if (*item == MazeItem::Queen) {
      placeOnce(queenAt_, at, "Queen 'Q'");
      maze_.queen_ = cell;
    }
  }

  void placeOnce(std::optional<Place>& seen, Place at, const std::string& what) {
    if (seen) {
      fail(at.line, at.column,
           "a second " + what + "; the first is at " + cellName(seen->line, seen->column));
      return;
    }
    seen = at;
  }

  // Points can be drawn anywhere in any order, so they are held by digit in points_ until
  // checkPatrol can put them in sequence.
  void readPatrolPoint(int number, Place at, MazeCell cell) {
    auto& point = points_[static_cast<std::size_t>(number)];
    if (point) {
      fail(at.line, at.column,
           "a second patrol point " + std::to_string(number) + "; the first is at " +
               cellName(point->second.line, point->second.column));
      return;
    }
    point = std::make_pair(cell, at);
    maze_.items_[maze_.index(cell)] = MazeItem::PatrolPoint;
  }

  // Checks what the whole grid must hold once every row has been read.
  void checkPieces(int firstLine, int lastLine) {
    const std::string lines =
        "the maze (lines " + std::to_string(firstLine) + "-" + std::to_string(lastLine) + ")";
    if (!startAt_) {
      fail(firstLine, 1, lines + " has no heroine start: expected one '@'");
    } else if (!rabbitAt_) {
      // placeCat also sets catStart_, so it has to run for a maze to be complete. It reads start_,
      // which is why the missing start is tested first.
      fail(firstLine, 1, lines + " has no rabbit: expected one 'R'");
    } else if (!placeCat()) {
      fail(startAt_->line, startAt_->column,
           "the heroine start has no open neighbouring cell without a card or the Queen for "
           "the cat");
    } else {
      checkPatrol();
    }
  }

  // The cat waits next to the heroine: in an empty neighbouring cell when there is one, else in
  // any neighbouring cell that has room for it.
  bool placeCat() {
    // The first pass takes only Empty cells; the second also takes one with, say, a coin. If South
    // holds a coin and West is empty, both open, the cat goes West although South is tried first.
    for (bool emptyOnly : {true, false}) {
      for (MazeDirection d :
           {MazeDirection::South, MazeDirection::East, MazeDirection::West, MazeDirection::North}) {
        const MazeCell next = MazeFile::neighbour(maze_.start_, d);
        // next may lie outside the grid, where item gives Empty; the closed outer wall then keeps
        // the side from being Open.
        const MazeItem item = maze_.item(next);
        const bool room = !MazeLegend::isCard(item) && item != MazeItem::Queen;
        if (maze_.side(maze_.start_, d) == MazeSide::Open && room &&
            (!emptyOnly || item == MazeItem::Empty)) {
          maze_.catStart_ = next;
          return true;
        }
      }
    }
    return false;
  }

  void checkPatrol() {
    std::optional<Place> firstPoint;
    for (std::size_t n = 0; n < points_.size(); ++n) {
      if (!points_[n]) {
        continue;
      }
      if (!firstPoint) {
        firstPoint = points_[n]->second;
      }
      // patrol_ grows by one per point, so its size equals n until a number is skipped. With
      // points 0 and 2 the size is 1 at n = 2, and the error asks for point 1.
      if (maze_.patrol_.size() != n) {
        fail(points_[n]->second.line, points_[n]->second.column,
             "expected patrol point " + std::to_string(maze_.patrol_.size()) + " before point " +
                 std::to_string(n) + ": number the points from 0 without gaps");
        return;
      }
      maze_.patrol_.push_back(points_[n]->first);
    }
    // The Queen and the points need each other; a maze with neither passes.
    if (queenAt_ && maze_.patrol_.empty()) {
      fail(queenAt_->line, queenAt_->column,
           "the Queen 'Q' has no patrol points: expected the digits 0, 1, ... in patrol order");
    } else if (!queenAt_ && firstPoint) {
      fail(firstPoint->line, firstPoint->column, "a patrol point without a Queen: expected a 'Q'");
    }
  }

  std::vector<Line> lines_;
  std::string source_;
  MazeFile maze_;
  std::optional<MazeError> error_;
  std::vector<std::pair<std::string, int>> seenKeys_;
  std::optional<Place> startAt_;
  std::optional<Place> rabbitAt_;
  std::optional<Place> queenAt_;
  // Indexed by digit, which limits a patrol to ten points.
  std::array<std::optional<std::pair<MazeCell, Place>>, 10> points_;
};

std::string MazeError::text() const {
  return source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

MazeParse MazeFile::parse(std::string_view text, std::string source) {
  return MazeReader(text, std::move(source)).read();
}

bool MazeFile::contains(MazeCell cell) const {
  return cell.column >= 0 && cell.column < columns_ && cell.row >= 0 && cell.row < rows_;
}

// Counts row by row from the north-west corner without a range check, so the cell must satisfy
// contains: in a maze 3 wide, {3, 0} would give 3, the index of {0, 1}.
std::size_t MazeFile::index(MazeCell cell) const {
  return static_cast<std::size_t>(cell.row * columns_ + cell.column);
}

// Callers may ask about a neighbour without a range test, but Empty alone does not prove that the
// cell exists.
MazeItem MazeFile::item(MazeCell cell) const {
  return contains(cell) ? items_[index(cell)] : MazeItem::Empty;
}

// Neighbours share one entry: South of row r and North of row r + 1 both read horizontal_[(r + 1)
// * columns + c], so the two cells cannot disagree. Outside the grid the answer is Wall.
MazeSide MazeFile::side(MazeCell cell, MazeDirection direction) const {
  if (!contains(cell)) {
    return MazeSide::Wall;
  }
  const auto c = static_cast<std::size_t>(cell.column);
  const auto r = static_cast<std::size_t>(cell.row);
  const auto columns = static_cast<std::size_t>(columns_);
  switch (direction) {
    case MazeDirection::North:
      return horizontal_[r * columns + c];
    case MazeDirection::South:
      return horizontal_[(r + 1) * columns + c];
    case MazeDirection::West:
      return vertical_[r * (columns + 1) + c];
    case MazeDirection::East:
      return vertical_[r * (columns + 1) + c + 1];
  }
  return MazeSide::Wall;
}

// Looks at neither walls nor the grid's edge: North of row 0 is row -1, which contains rejects.
MazeCell MazeFile::neighbour(MazeCell cell, MazeDirection direction) {
  switch (direction) {
    case MazeDirection::North:
      return {cell.column, cell.row - 1};
    case MazeDirection::South:
      return {cell.column, cell.row + 1};
    case MazeDirection::West:
      return {cell.column - 1, cell.row};
    case MazeDirection::East:
      return {cell.column + 1, cell.row};
  }
  return cell;
}

// The maze is centred on the origin with north towards +z, so z falls as the row grows. With 4
// columns, column 0 lies at (0 - 1.5) cell sizes; dividing as float keeps the half.
orb::Vec3 MazeFile::centre(MazeCell cell) const {
  const float x =
      (static_cast<float>(cell.column) - static_cast<float>(columns_ - 1) / 2) * maze::kCellSize;
  const float z =
      (static_cast<float>(rows_ - 1) / 2 - static_cast<float>(cell.row)) * maze::kCellSize;
  return {x, 0, z};
}

MazeCell MazeFile::cellAt(orb::Vec3 world) const {
  const float column = world.x / maze::kCellSize + static_cast<float>(columns_ - 1) / 2;
  const float row = static_cast<float>(rows_ - 1) / 2 - world.z / maze::kCellSize;
  // Undoes centre, rounding to the nearest cell. floor matters just outside the grid: a column of
  // -0.7 becomes -0.2 and then -1, where a plain cast would give 0, a real cell. The result can
  // lie outside, so test it with contains before using it as an index.
  return {static_cast<int>(std::floor(column + 0.5f)), static_cast<int>(std::floor(row + 0.5f))};
}

// Scans row by row, so the cells come in reading order; the list is empty when there is no match.
std::vector<MazeCell> MazeFile::cellsWith(MazeItem wanted) const {
  std::vector<MazeCell> found;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      if (items_[index({c, r})] == wanted) {
        found.push_back({c, r});
      }
    }
  }
  return found;
}
