/*
 * Parses maze texts held in strings and checks the grid, items, borders, header values and
 * coordinates that come out, or the position and wording of the error. Well-formed texts go
 * through parsed(), which turns a parse error into a test failure. Malformed ones form a table in
 * which each entry breaks the format in one way and names the line and column to be reported. No
 * file, scene or physics world is involved, so the tests need no set-up and no particular order.
 */
#include "game/MazeFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;

// On a parse error the test fails with the error's text and gets an empty maze back, so the result
// is not dereferenced when there is none.
MazeFile parsed(const std::string& text) {
  MazeParse result = MazeFile::parse(text, "test.maze");
  EXPECT_TRUE(result) << (result.error ? result.error->text() : "");
  return result ? *result.maze : MazeFile{};
}

// Cells and borders alternate: in a cell row the even characters, counting from zero, are borders
// and the odd ones cells. Seven characters wide and five lines high therefore make 3 columns by 2
// rows. It also covers a whole-line comment, a trailing comment and a blank line before the grid.
const std::string kSmall =
    "# a corridor and a room\n"
    "detectionDistance = 4.5\n"
    "aleatoryMode = 1   # at random\n"
    "queenSpeed = 2.5\n"
    "\n"
    "+-+-+-+\n"
    "|@ o:R|\n"
    "+ +=+-+\n"
    "|Q 0 1|\n"
    "+-+-+-+\n";

TEST(MazeFileTest, ReadsTheGridItsItemsAndTheHeader) {
  const MazeFile maze = parsed(kSmall);
  EXPECT_EQ(maze.columns(), 3);
  EXPECT_EQ(maze.rows(), 2);
  // Cells are written column first, then row, counted from zero at the top left.
  EXPECT_EQ(maze.start(), (MazeCell{0, 0}));
  EXPECT_EQ(maze.rabbit(), (MazeCell{2, 0}));
  EXPECT_EQ(maze.item({1, 0}), MazeItem::Coin);
  EXPECT_EQ(maze.queen(), (MazeCell{0, 1}));
  // The points are listed by their digit, 0 then 1.
  EXPECT_EQ(maze.patrolPoints(), (std::vector<MazeCell>{{1, 1}, {2, 1}}));
  EXPECT_FLOAT_EQ(maze.detectionDistance, 4.5f);
  EXPECT_TRUE(maze.aleatoryMode);
  EXPECT_FLOAT_EQ(maze.queenSpeed, 2.5f);
}

// A border is one character in the text but belongs to two cells, so it is asked for from both. In
// the row between the cells, a space opens column 0 to the south, '=' makes column 1 narrow and
// '-' closes column 2. The colon in the first cell row is the narrow side between columns 1 and 2.
// The last checks look outwards, where the outer wall must answer although there is no cell
// beyond.
TEST(MazeFileTest, ReadsEachBorderAsSeenFromBothCells) {
  const MazeFile maze = parsed(kSmall);
  EXPECT_EQ(maze.side({0, 0}, MazeDirection::East), MazeSide::Open);
  EXPECT_EQ(maze.side({1, 0}, MazeDirection::West), MazeSide::Open);
  EXPECT_EQ(maze.side({1, 0}, MazeDirection::East), MazeSide::Narrow);
  EXPECT_EQ(maze.side({2, 0}, MazeDirection::West), MazeSide::Narrow);
  EXPECT_EQ(maze.side({1, 0}, MazeDirection::South), MazeSide::Narrow);
  EXPECT_EQ(maze.side({1, 1}, MazeDirection::North), MazeSide::Narrow);
  EXPECT_EQ(maze.side({0, 0}, MazeDirection::South), MazeSide::Open);
  EXPECT_EQ(maze.side({2, 0}, MazeDirection::South), MazeSide::Wall);
  EXPECT_EQ(maze.side({0, 0}, MazeDirection::North), MazeSide::Wall);
  EXPECT_EQ(maze.side({0, 1}, MazeDirection::West), MazeSide::Wall);
  EXPECT_EQ(maze.side({2, 1}, MazeDirection::East), MazeSide::Wall);
}

// A text may start with the grid. Detection distance is then 1, random patrol is off and the
// Queen's speed is 2, even though this maze has no Queen.
TEST(MazeFileTest, HeaderValuesDefaultWhenLeftOut) {
  const MazeFile maze = parsed("+-+-+\n|@ R|\n+-+-+\n");
  EXPECT_FLOAT_EQ(maze.detectionDistance, 1);
  EXPECT_FALSE(maze.aleatoryMode);
  EXPECT_FLOAT_EQ(maze.queenSpeed, 2);
  EXPECT_FALSE(maze.queen());
  EXPECT_TRUE(maze.patrolPoints().empty());
}

// Cells are 2 m wide, so three columns have their centres at x = -2, 0 and 2 and two rows at z = 1
// and -1.
TEST(MazeFileTest, CentresTheGridOnTheOriginWithTheFileTopTowardsPlusZ) {
  const MazeFile maze = parsed(kSmall);
  EXPECT_EQ(maze.centre({0, 0}), (orb::Vec3{-2, 0, 1}));
  EXPECT_EQ(maze.centre({2, 1}), (orb::Vec3{2, 0, -1}));
  // x = 1.9 falls in the last column, which spans 1 to 3, and z = -0.1 is just below the middle
  // line, hence row 1. The height plays no part.
  EXPECT_EQ(maze.cellAt({1.9f, 0.5f, -0.1f}), (MazeCell{2, 1}));
  EXPECT_EQ(maze.cellAt({-0.9f, 0, 1.9f}), (MazeCell{1, 0}));
  // The grid ends at x = -3. A point beyond it still gives a cell, but one that contains()
  // rejects, so callers have to ask before using it.
  EXPECT_FALSE(maze.contains(maze.cellAt({-3.5f, 0, 0.5f})));
}

// An empty neighbour comes first: with a coin to the west and nothing to the east, the cat goes
// east. A cell with a pickup serves when there is no empty one, but the Queen's cell does not.
TEST(MazeFileTest, PlacesTheCatInAnEmptyOpenNeighbourOfTheStart) {
  EXPECT_EQ(parsed("+-+-+-+-+\n|o @   R|\n+-+-+-+-+\n").catStart(), (MazeCell{2, 0}));
  EXPECT_EQ(parsed("+-+-+-+\n|@ o R|\n+-+-+-+\n").catStart(), (MazeCell{1, 0}))
      << "with no empty neighbour, one with a pickup will do";
  EXPECT_EQ(parsed(kSmall).catStart(), (MazeCell{1, 0}))
      << "the open south cell holds the Queen, so the coin's cell east";
}

// The carriage return must not count as part of a row, or each row would be one character too
// wide. Blank lines and comments may follow the grid, while other text there is an error.
TEST(MazeFileTest, AcceptsWindowsLineEndsAndCommentsAfterTheGrid) {
  const MazeFile maze = parsed("queenSpeed = 3\r\n+-+-+\r\n|@ R|\r\n+-+-+\r\n\r\n# notes\r\n");
  EXPECT_EQ(maze.columns(), 2);
  EXPECT_FLOAT_EQ(maze.queenSpeed, 3);
}

// Reading order means row by row from the top and left to right within a row, so the coin at
// column 2 of row 0 comes before the one at column 0 of row 1.
TEST(MazeFileTest, ListsTheCellsOfAKindInReadingOrder) {
  const MazeFile maze = parsed("+-+-+-+\n|o @ o|\n+ +-+ +\n|o   R|\n+-+-+-+\n");
  EXPECT_EQ(maze.cellsWith(MazeItem::Coin), (std::vector<MazeCell>{{0, 0}, {2, 0}, {0, 1}}));
}

struct BadMaze {
  // Becomes the test's name, so it must be unique and made of letters, digits or underscores.
  std::string name;
  std::string text;
  // Counted from 1 over the whole text, header, comments and blank lines included.
  int line;
  // Counted from 1 in the raw line, leading spaces included.
  int column;
  // Only a part of the message, so the rest of the wording may change.
  std::string expected;
};

class MazeFileErrorTest : public ::testing::TestWithParam<BadMaze> {};

// The text() form puts source, line and column in front, for example Labyrinth9.maze:2:4: for the
// unknown symbol. The source is whatever name was passed to parse.
TEST_P(MazeFileErrorTest, NamesTheFileLineColumnAndWhatWasExpected) {
  const BadMaze& bad = GetParam();
  const MazeParse result = MazeFile::parse(bad.text, "Labyrinth9.maze");
  ASSERT_FALSE(result);
  // Asserted before the error is read, since a failed parse without one would leave nothing to
  // dereference.
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->source, "Labyrinth9.maze");
  EXPECT_EQ(result.error->line, bad.line) << result.error->text();
  EXPECT_EQ(result.error->column, bad.column) << result.error->text();
  EXPECT_THAT(result.error->message, HasSubstr(bad.expected));
  EXPECT_THAT(result.error->text(), HasSubstr("Labyrinth9.maze:" + std::to_string(bad.line) + ":" +
                                              std::to_string(bad.column) + ": "));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MazeFileErrorTest,
    ::testing::Values(
        BadMaze{"UnknownSymbol", "+-+-+-+\n|@ Z R|\n+-+-+-+\n", 2, 4,
                "unknown symbol 'Z'; expected"},
        BadMaze{"UnprintableSymbol", "+-+-+-+\n|@ \t R|\n+-+-+-+\n", 2, 4,
                "unknown symbol byte 0x09"},
        BadMaze{"NoStart", "detectionDistance = 2\n+-+-+\n|. R|\n+-+-+\n", 2, 1,
                "(lines 2-4) has no heroine start: expected one '@'"},
        BadMaze{"NoRabbit", "+-+-+\n|@ .|\n+-+-+\n", 1, 1, "has no rabbit: expected one 'R'"},
        BadMaze{"TwoStarts", "+-+-+-+\n|@ R @|\n+-+-+-+\n", 2, 6,
                "a second heroine start '@'; the first is at line 2, column 2"},
        BadMaze{"TwoRabbits", "+-+-+-+\n|R @  |\n+ +-+ +\n|    R|\n+-+-+-+\n", 4, 6,
                "a second rabbit 'R'"},
        BadMaze{"QueenWithoutPoints", "+-+-+-+\n|@   R|\n+ +-+-+\n|Q    |\n+-+-+-+\n", 4, 2,
                "the Queen 'Q' has no patrol points"},
        BadMaze{"PointsWithoutQueen", "+-+-+-+\n|@ 0 R|\n+-+-+-+\n", 2, 4,
                "a patrol point without a Queen"},
        BadMaze{"GapInPatrolNumbers", "+-+-+-+\n|@ 0 R|\n+ +-+-+\n|Q   2|\n+-+-+-+\n", 4, 6,
                "expected patrol point 1 before point 2"},
        BadMaze{"RepeatedPatrolNumber", "+-+-+-+\n|@ 0 R|\n+ +-+-+\n|Q   0|\n+-+-+-+\n", 4, 6,
                "a second patrol point 0"},
        BadMaze{"HeaderValueNotANumber", "queenSpeed = fast\n+-+-+\n|@ R|\n+-+-+\n", 1, 14,
                "expected a number for queenSpeed, found 'fast'"},
        BadMaze{"HeaderValueMissing", "detectionDistance =\n+-+-+\n|@ R|\n+-+-+\n", 1, 20,
                "expected a number for detectionDistance, found ''"},
        BadMaze{"HeaderNumberWithTrailingText", "  detectionDistance = 3m\n+-+-+\n|@ R|\n+-+-+\n",
                1, 23, "found '3m'"},
        BadMaze{"AleatoryModeNotZeroOrOne", "aleatoryMode = 2\n+-+-+\n|@ R|\n+-+-+\n", 1, 16,
                "expected 0 (patrol in order) or 1 (at random)"},
        BadMaze{"QueenSpeedZero", "queenSpeed = 0\n+-+-+\n|@ R|\n+-+-+\n", 1, 14,
                "expected a queenSpeed above 0"},
        BadMaze{"UnknownHeaderName", "\n  speed = 3\n+-+-+\n|@ R|\n+-+-+\n", 2, 3,
                "unknown header value 'speed'"},
        BadMaze{"HeaderLineWithoutEquals", "queenSpeed 3\n+-+-+\n|@ R|\n+-+-+\n", 1, 1,
                "expected 'name = value'"},
        BadMaze{"HeaderValueTwice", "queenSpeed = 3\nqueenSpeed = 4\n+-+-+\n|@ R|\n+-+-+\n", 2, 1,
                "queenSpeed is set twice (first on line 1)"},
        BadMaze{"RaggedShortRow", "+-+-+-+\n|@   R|\n+-+-+\n", 3, 6,
                "this row has 5 characters; expected 7"},
        BadMaze{"RaggedLongRow", "+-+-+\n|@ R| |\n+-+-+\n", 2, 6,
                "this row has 7 characters; expected 5"},
        BadMaze{"OpenOuterWall", "+-+ +\n|@ R|\n+-+-+\n", 1, 4,
                "expected '-': the maze's outer wall must be closed"},
        BadMaze{"NarrowOuterWall", "+-+-+\n:@ R|\n+-+-+\n", 2, 1,
                "expected '|': the maze's outer wall must be closed"},
        BadMaze{"BadCorner", "+-+-+-+\n|@   R|\n+-*-+-+\n|     |\n+-+-+-+\n", 3, 3,
                "expected '+' at a wall corner, found '*'"},
        BadMaze{"BadWallSymbol", "+-+-+-+\n|@#  R|\n+-+-+-+\n", 2, 3,
                "expected '|' (wall), ' ' (open) or ':' (narrow passage), found '#'"},
        BadMaze{"BadWallRowSymbol", "+-+-+\n|@ R|\n+~+-+\n|   |\n+-+-+\n", 3, 2,
                "expected '-' (wall), ' ' (open) or '=' (narrow passage), found '~'"},
        BadMaze{"GridNotClosed", "+-+-+\n|@ R|\n", 3, 1, "to close the maze"},
        BadMaze{"NoGrid", "queenSpeed = 2\n\n", 3, 1, "expected the maze grid"},
        BadMaze{"GridIndented", "  +-+-+\n  |@R|\n  +-+-+\n", 1, 1, "start at column 1"},
        BadMaze{"EvenRowWidth", "+-+-\n|@R|\n+-+-\n", 1, 4, "ending with '+'"},
        BadMaze{"TextAfterTheGrid", "+-+-+\n|@ R|\n+-+-+\n\n  |oo|\n", 5, 3,
                "unexpected text after the maze"},
        BadMaze{"NoRoomForTheCat", "+-+-+-+\n|@|R  |\n+-+ + +\n|     |\n+-+-+-+\n", 2, 2,
                "no open neighbouring cell"},
        BadMaze{"TooLarge", "+" + std::string(66, '-') + "\n|@ R|\n+-+-+\n", 1, 1,
                "expected at most 32 each way"}),
    [](const ::testing::TestParamInfo<BadMaze>& info) { return info.param.name; });

}  // namespace
