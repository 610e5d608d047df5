#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/MazeLegend.h"
#include "platform/core/Math.h"

// A cell of a maze: column from the left, row from the top of the file, both from 0.
struct MazeCell {
  int column = 0;
  int row = 0;

  friend bool operator==(MazeCell, MazeCell) = default;
};

// The four sides of a cell; North is up in the file (towards +z in the world).
enum class MazeDirection { North, East, South, West };

// What stands on a cell border.
enum class MazeSide { Open, Wall, Narrow };

// Where and why a maze file could not be read: 1-based line and column in `source`.
struct MazeError {
  std::string source;
  int line = 0;
  int column = 0;
  std::string message;

  // "source:line:column: message".
  std::string text() const;
};

struct MazeParse;

// A maze as written in its file: a grid of cells with thin walls between them, what each cell
// holds, and the per-level values of the header (see the README's maze section for the format).
class MazeFile {
 public:
  // The largest grid accepted, in cells each way.
  static constexpr int kMaxCells = 32;

  static MazeParse parse(std::string_view text, std::string source);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool contains(MazeCell cell) const;
  MazeItem item(MazeCell cell) const;
  MazeSide side(MazeCell cell, MazeDirection direction) const;
  // The cell across `direction` (it may lie outside the grid).
  static MazeCell neighbour(MazeCell cell, MazeDirection direction);
  // The centre of the cell on the floor, in world coordinates.
  orb::Vec3 centre(MazeCell cell) const;
  // The cell whose square holds the world point (it may lie outside the grid).
  MazeCell cellAt(orb::Vec3 world) const;

  MazeCell start() const { return start_; }
  MazeCell rabbit() const { return rabbit_; }
  // A free cell next to the start, open to it, where the cat waits.
  MazeCell catStart() const { return catStart_; }
  std::optional<MazeCell> queen() const { return queen_; }
  // The Queen's patrol points, in patrol order.
  const std::vector<MazeCell>& patrolPoints() const { return patrol_; }
  // Every cell holding `item`, in reading order.
  std::vector<MazeCell> cellsWith(MazeItem item) const;

  // Header values. The detection distance and patrol mode go to the Queen, the speed to her agent.
  float detectionDistance = 1;
  bool aleatoryMode = false;
  float queenSpeed = 2;

 private:
  friend class MazeReader;
  std::size_t index(MazeCell cell) const;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<MazeItem> items_;
  // Border above each cell (rows_ + 1 rows of columns_) and left of each (rows_ of columns_ + 1).
  std::vector<MazeSide> horizontal_;
  std::vector<MazeSide> vertical_;
  MazeCell start_;
  MazeCell rabbit_;
  MazeCell catStart_;
  std::optional<MazeCell> queen_;
  std::vector<MazeCell> patrol_;
};

// The outcome of reading a maze file: the maze, or the first fault found.
struct MazeParse {
  std::optional<MazeFile> maze;
  std::optional<MazeError> error;

  explicit operator bool() const { return maze.has_value(); }
};
