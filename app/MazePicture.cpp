/*
 * Draws a level's maze as a plan seen from above. start() reads the maze of the running level and
 * lays flat coloured marks on the floor; lateUpdate() then holds the view on the whole grid in
 * each frame. The two are joined by `maze_`: while it is empty, because loading failed,
 * lateUpdate() leaves the scene as it is.
 */
#include "app/MazePicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>

#include "game/GameController.h"
#include "game/MazeMetrics.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Srgb.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace {

using orb::Color;
using orb::GameObject;
using orb::Vec3;

// The order settles ties: of several equally short ways, the one found first in this order is
// drawn.
constexpr std::array kDirections = {MazeDirection::North, MazeDirection::East, MazeDirection::South,
                                    MazeDirection::West};
// Marks lie just over the floor, under every item, so they never hide what they point at.
constexpr float kMarkHeight = 0.02f;
constexpr float kRouteWidth = 0.3f;
// Wider than the route line, so a patrol point stands out by 0.3 on either side of it.
constexpr float kPointSide = 0.9f;
constexpr float kCellMarkSide = 1.6f;
// An orthographic view keeps its scale at any height, so this only has to clear the walls.
constexpr float kCameraHeight = 40;

const Color kRouteColour = orb::fromSrgb({0.85f, 0.12f, 0.18f, 1});
const Color kPointColour = orb::fromSrgb({0.55f, 0.05f, 0.10f, 1});
const Color kStartColour = orb::fromSrgb({0.20f, 0.45f, 0.95f, 1});
const Color kRabbitColour = orb::fromSrgb({0.10f, 0.70f, 0.70f, 1});

// The shortest way from `from` to `to` over open borders, both ends included; empty when there
// is none.
std::vector<MazeCell> queenWay(const MazeFile& maze, MazeCell from, MazeCell to) {
  const auto index = [&maze](MazeCell c) {
    return static_cast<std::size_t>(c.row * maze.columns() + c.column);
  };
  // Holds the index of the cell each cell was reached from and doubles as the visited list: -1
  // means not reached. The first cell points to itself, so it counts as visited.
  std::vector<int> cameFrom(static_cast<std::size_t>(maze.columns() * maze.rows()), -1);
  cameFrom[index(from)] = static_cast<int>(index(from));
  std::deque<MazeCell> queue{from};
  // The search goes out in rings, so the first time `to` is reached is by a shortest way and the
  // loop can stop. When both ends are the same cell it never runs, and the way is that one cell.
  while (!queue.empty() && cameFrom[index(to)] < 0) {
    const MazeCell at = queue.front();
    queue.pop_front();
    for (MazeDirection d : kDirections) {
      const MazeCell next = MazeFile::neighbour(at, d);
      if (maze.side(at, d) == MazeSide::Open && cameFrom[index(next)] < 0) {
        cameFrom[index(next)] = static_cast<int>(index(at));
        queue.push_back(next);
      }
    }
  }
  std::vector<MazeCell> way;
  if (cameFrom[index(to)] < 0) {
    return way;
  }
  for (MazeCell at = to; !(at == from);) {
    way.push_back(at);
    const int previous = cameFrom[index(at)];
    // Undoes index(): with 5 columns, column 2 of row 3 is 17, and 17 % 5 = 2, 17 / 5 = 3.
    at = {previous % maze.columns(), previous / maze.columns()};
  }
  way.push_back(from);
  std::reverse(way.begin(), way.end());
  return way;
}

// Only x and z of `centre` are used; the height is the shared mark height.
void flatMark(const std::string& name, Vec3 centre, Vec3 size, Color colour) {
  GameObject* mark = GameObject::create(name);
  mark->transform().setPosition({centre.x, kMarkHeight, centre.z});
  auto* mesh = mark->addComponent<orb::MeshRenderer>();
  mesh->setMesh(orb::Mesh::primitive(orb::PrimitiveShape::Plane));
  mesh->setSize(size);
  mesh->material().color = colour;
}

}  // namespace

// Returns one list of cells per leg. In aleatory mode each pair of points is joined once, so 4
// points give up to 6 legs; otherwise the points form a closed round, and 3 points give 0-1, 1-2
// and 2-0. Fewer than two points give no legs.
std::vector<std::vector<MazeCell>> MazePicture::patrolRoute(const MazeFile& maze) {
  const std::vector<MazeCell>& points = maze.patrolPoints();
  std::vector<std::vector<MazeCell>> legs;
  if (points.size() < 2) {
    return legs;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (maze.aleatoryMode) {
      for (std::size_t j = i + 1; j < points.size(); ++j) {
        legs.push_back(queenWay(maze, points[i], points[j]));
      }
    } else {
      legs.push_back(queenWay(maze, points[i], points[(i + 1) % points.size()]));
    }
  }
  // Points with no open way between them leave an empty leg, which is dropped.
  std::erase_if(legs, [](const std::vector<MazeCell>& leg) { return leg.empty(); });
  return legs;
}

float MazePicture::framing(const MazeFile& maze, float aspect) {
  const float width = (static_cast<float>(maze.columns()) + 2 * kMarginCells) * maze::kCellSize;
  const float height = (static_cast<float>(maze.rows()) + 2 * kMarginCells) * maze::kCellSize;
  return std::max(height, width / aspect) / 2;
}

void MazePicture::start() {
  GameObject* runObject = GameObject::find("GameController");
  auto* run = runObject != nullptr ? runObject->getComponent<GameController>() : nullptr;
  if (run == nullptr) {
    orb::Log::error("MazePicture: the scene has no level run");
    return;
  }
  const std::string path = "Prefabs/Levels/Labyrinth" + std::to_string(run->nivel);
  const auto text = orb::Service<orb::Resources>::get().loadText(path);
  // A missing file gives an empty parse without an error, which is how the message below tells it
  // from a file that could not be read as a maze.
  MazeParse parse = text ? MazeFile::parse(text->text, text->path.string()) : MazeParse{};
  if (!parse) {
    orb::Log::error("MazePicture: " + (parse.error ? parse.error->text() : path + " is missing"));
    return;
  }
  // Must be set before markFloor(), which reads it without checking.
  maze_ = std::move(*parse.maze);
  markFloor();
}

void MazePicture::putAwayTheHud() {
  const auto shown = orb::Canvas::enabled();
  // The list is copied first, since switching an object off may change the set of enabled canvases
  // during the loop.
  const std::vector<orb::Canvas*> canvases(shown.begin(), shown.end());
  for (orb::Canvas* canvas : canvases) {
    canvas->gameObject().setActive(false);
  }
}

void MazePicture::markFloor() {
  for (const std::vector<MazeCell>& leg : patrolRoute(*maze_)) {
    for (std::size_t i = 0; i + 1 < leg.size(); ++i) {
      const Vec3 a = maze_->centre(leg[i]);
      const Vec3 b = maze_->centre(leg[i + 1]);
      // A strip runs from centre to centre and gets the route width added on both axes. It
      // therefore reaches 0.15 past each centre, and two strips that meet at a bend fill the
      // corner.
      const Vec3 size{std::abs(b.x - a.x) + kRouteWidth, 1, std::abs(b.z - a.z) + kRouteWidth};
      flatMark("PatrolRoute", (a + b) * 0.5f, size, kRouteColour);
    }
  }
  for (MazeCell point : maze_->patrolPoints()) {
    flatMark("PatrolPointMark", maze_->centre(point), {kPointSide, 1, kPointSide}, kPointColour);
  }
  flatMark("StartMark", maze_->centre(maze_->start()), {kCellMarkSide, 1, kCellMarkSide},
           kStartColour);
  flatMark("RabbitMark", maze_->centre(maze_->rabbit()), {kCellMarkSide, 1, kCellMarkSide},
           kRabbitColour);
}

// Every frame, after the map camera's own framing has run and whatever panel the level opened:
// the map camera looks at the whole grid, on the screen, alone.
void MazePicture::lateUpdate() {
  if (!maze_) {
    return;
  }
  putAwayTheHud();
  const orb::Vec2 screen = orb::Service<orb::Screen>::get().size();
  for (orb::Camera* camera : orb::Camera::all()) {
    const bool map = camera->gameObject().name() == "MapCamera";
    // Turns off every camera except the map one, so nothing else draws over the plan.
    camera->setEnabled(map);
    if (map) {
      camera->setTarget(std::nullopt);
      camera->setOrthographicSize(framing(*maze_, screen.x / screen.y));
      // The view is centred on the world origin, so framing() covers the whole grid only as long
      // as the maze is centred there too.
      camera->transform().setPosition({0, kCameraHeight, 0});
    }
  }
}
