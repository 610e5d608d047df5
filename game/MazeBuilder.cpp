#include "game/MazeBuilder.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/AgentTypes.h"
#include "game/CardLook.h"
#include "game/CharacterModels.h"
#include "game/CharacterMotion.h"
#include "game/HedgeFade.h"
#include "game/ItemModels.h"
#include "game/MazeMetrics.h"
#include "game/NPCQueen.h"
#include "game/QueenAlert.h"
#include "game/RotacionPocion.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Srgb.h"

namespace {

using orb::Color;
using orb::GameObject;
using orb::PrimitiveShape;
using orb::Vec3;

constexpr float kHalfWall = maze::kWallThickness / 2;
// Pickups float a little above the floor, where both sizes of the heroine reach them.
constexpr float kPickupHeight = 0.6f;
constexpr float kPickupRadius = 0.4f;
constexpr float kCoinRadius = 0.35f;
constexpr Vec3 kCardSize{1.2f, 1.6f, 0.3f};
constexpr Vec3 kRabbitSize{1.0f, 1.2f, 1.0f};
// Markers fill their cell, so walking through it always touches them.
constexpr Vec3 kMarkerSize{1.6f, 2.0f, 1.6f};
constexpr int kPotionSpinDegreesPerStep = 3;
constexpr float kQueenAngularSpeed = 360;
constexpr double kCardIdleSeconds = 1.0;
constexpr double kCardDeathSeconds = 1.5;
// Coins are flat discs as wide as their trigger, and suit items small playing cards that show
// their suit's picture on both faces; potions are bottles that fill theirs.
constexpr float kCoinThickness = 0.1f;
constexpr float kSuitCardThickness = 0.06f;
constexpr int kSuitSpinDegreesPerStep = 3;

// Colours picked by eye (sRGB), decoded for the renderer, which lights in linear colour: a warm
// sandy path between deep green hedges, so the corridors read at a glance from any camera.
const Color kFloorColour = orb::fromSrgb({0.93f, 0.80f, 0.55f, 1});
const Color kHedgeColour = orb::fromSrgb({0.24f, 0.58f, 0.25f, 1});
const Color kCardColour = orb::fromSrgb({1.0f, 0.99f, 0.95f, 1});
// Potions' liquids: the shrink potion blue, the grow potion orange.
const Color kShrinkColour = orb::fromSrgb({0.30f, 0.55f, 1.0f, 1});
const Color kGrowColour = orb::fromSrgb({1.0f, 0.55f, 0.12f, 1});
constexpr int kCoinSpinDegreesPerStep = 4;
// A character's soft shadow: as wide as its body.
constexpr float kCharacterShadow = 0.45f;
// The Queen's chase mark floats this far over her head.
constexpr float kAlertLift = 0.35f;
constexpr Vec3 kAlertSize{0.3f, 0.55f, 0.14f};

struct Span {
  float from;
  float to;
};

GameObject* child(GameObject& root, std::string name, Vec3 position) {
  GameObject* object =
      GameObject::create(std::move(name), orb::Activation::Active, &root.transform());
  object->transform().setPosition(position);
  return object;
}

void addBox(GameObject& object, Vec3 size, Vec3 center, bool trigger) {
  auto* box = object.addComponent<orb::BoxCollider>();
  box->setSize(size);
  box->setCenter(center);
  box->setTrigger(trigger);
}

void addSphereTrigger(GameObject& object, float radius) {
  auto* sphere = object.addComponent<orb::SphereCollider>();
  sphere->setRadius(radius);
  sphere->setCenter({0, kPickupHeight, 0});
  sphere->setTrigger(true);
}

// `picture`: the texture's name; empty for the plain colour.
void addMesh(GameObject& object, PrimitiveShape shape, Vec3 size, Vec3 center, Color colour,
             std::string picture = {}) {
  auto* mesh = object.addComponent<orb::MeshRenderer>();
  mesh->setMesh(orb::Mesh::primitive(shape));
  mesh->setSize(size);
  mesh->setCenter(center);
  mesh->material().color = colour;
  mesh->material().texture = std::move(picture);
}

// `model` over a box of `size` centred at `center`: the box the object's collider fills.
orb::MeshRenderer* addModel(GameObject& object, const Model& model, Vec3 size, Vec3 center) {
  orb::MeshRenderer* mesh = showModel(object, model);
  mesh->setSize(size);
  mesh->setCenter(center);
  return mesh;
}

// A pickup's model over its trigger's box, `sizeY` tall.
orb::MeshRenderer* addPickupModel(GameObject& object, const Model& model, float radius,
                                  float sizeY) {
  return addModel(object, model, {2 * radius, sizeY, 2 * radius}, {0, kPickupHeight, 0});
}

void spin(GameObject& object, int degreesPerStep) {
  auto* turning = object.addComponent<RotacionPocion>();
  turning->speed = degreesPerStep;
  turning->z = false;  // about the vertical axis, so the trigger stays where it is
}

// The picture of a suit item's or a card's suit, as the card tally shows it.
std::string suitPicture(MazeItem item) {
  return "fig_" + std::to_string(MazeLegend::suit(item) + 1);
}

// The solid stretches of one wall line, from where the segments say (each segment spans one
// cell size between two corners, and reaches half a wall thickness past them so that corners
// are filled), merged into as few boxes as possible.
std::vector<Span> solidSpans(const std::vector<MazeSide>& segments, float lineStart) {
  std::vector<Span> spans;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const float a = lineStart + static_cast<float>(i) * maze::kCellSize;
    const float b = a + maze::kCellSize;
    const float middle = (a + b) / 2;
    if (segments[i] == MazeSide::Wall) {
      spans.push_back({a - kHalfWall, b + kHalfWall});
    } else if (segments[i] == MazeSide::Narrow) {
      spans.push_back({a - kHalfWall, middle - maze::kNarrowGap / 2});
      spans.push_back({middle + maze::kNarrowGap / 2, b + kHalfWall});
    }
  }
  std::vector<Span> merged;
  for (const Span& s : spans) {
    if (!merged.empty() && s.from <= merged.back().to + 1e-4f) {
      merged.back().to = std::max(merged.back().to, s.to);
    } else {
      merged.push_back(s);
    }
  }
  return merged;
}

void addWall(GameObject& root, Vec3 centre, Vec3 size, HedgeFade& fade) {
  GameObject* wall = child(root, "Wall", centre);
  addBox(*wall, size, {}, false);
  addMesh(*wall, PrimitiveShape::Box, size, {}, kHedgeColour);
  fade.hedges.emplace_back(wall->getComponent<orb::MeshRenderer>());
}

std::string objectName(MazeItem item) {
  switch (item) {
    case MazeItem::Rabbit:
      return "Rabbit";
    case MazeItem::Coin:
      return "Coin";
    case MazeItem::Shrink:
      return "ShrinkPotion";
    case MazeItem::Grow:
      return "GrowPotion";
    case MazeItem::CatToken:
      return "CatToken";
    default:
      return std::string(MazeLegend::tag(item));
  }
}

}  // namespace

MazeInstance MazeBuilder::build(const std::string& rootName) const {
  GameObject* root = GameObject::create(rootName);
  buildFloor(*root);
  buildWalls(*root);
  buildItems(*root);
  MazeInstance instance;
  instance.root = root;
  instance.playerStart = maze_.centre(maze_.start());
  instance.catStart = maze_.centre(maze_.catStart());
  return instance;
}

void MazeBuilder::buildFloor(GameObject& root) const {
  const Vec3 size{static_cast<float>(maze_.columns()) * maze::kCellSize + maze::kWallThickness,
                  maze::kFloorThickness,
                  static_cast<float>(maze_.rows()) * maze::kCellSize + maze::kWallThickness};
  GameObject* floor = child(root, "Floor", {0, -maze::kFloorThickness / 2, 0});
  addBox(*floor, size, {}, false);
  addMesh(*floor, PrimitiveShape::Box, size, {}, kFloorColour);
}

void MazeBuilder::buildWalls(GameObject& root) const {
  const float west = maze_.centre({0, 0}).x - maze::kCellSize / 2;
  const float north = maze_.centre({0, 0}).z + maze::kCellSize / 2;
  const float height = maze::kWallHeight;
  auto* fade = root.addComponent<HedgeFade>();
  // Lines between rows, west to east; the line above row r is its north side.
  for (int r = 0; r <= maze_.rows(); ++r) {
    std::vector<MazeSide> segments;
    for (int c = 0; c < maze_.columns(); ++c) {
      segments.push_back(r < maze_.rows() ? maze_.side({c, r}, MazeDirection::North)
                                          : maze_.side({c, r - 1}, MazeDirection::South));
    }
    const float z = north - static_cast<float>(r) * maze::kCellSize;
    for (const Span& s : solidSpans(segments, west)) {
      addWall(root, {(s.from + s.to) / 2, height / 2, z},
              {s.to - s.from, height, maze::kWallThickness}, *fade);
    }
  }
  // Lines between columns, north to south (solidSpans runs along +x, so it gets distances
  // southwards from the north edge).
  for (int c = 0; c <= maze_.columns(); ++c) {
    std::vector<MazeSide> segments;
    for (int r = 0; r < maze_.rows(); ++r) {
      segments.push_back(c < maze_.columns() ? maze_.side({c, r}, MazeDirection::West)
                                             : maze_.side({c - 1, r}, MazeDirection::East));
    }
    const float x = west + static_cast<float>(c) * maze::kCellSize;
    for (const Span& s : solidSpans(segments, 0)) {
      addWall(root, {x, height / 2, north - (s.from + s.to) / 2},
              {maze::kWallThickness, height, s.to - s.from}, *fade);
    }
  }
}

void MazeBuilder::buildItems(GameObject& root) const {
  for (int r = 0; r < maze_.rows(); ++r) {
    for (int c = 0; c < maze_.columns(); ++c) {
      buildItem(root, {c, r}, maze_.item({c, r}));
    }
  }
  std::vector<orb::Ref<GameObject>> points;
  for (std::size_t i = 0; i < maze_.patrolPoints().size(); ++i) {
    points.emplace_back(
        child(root, "PatrolPoint" + std::to_string(i), maze_.centre(maze_.patrolPoints()[i])));
  }
  if (const std::optional<MazeCell> queen = maze_.queen()) {
    buildQueen(root, *queen, std::move(points));
  }
}

void MazeBuilder::buildItem(GameObject& root, MazeCell cell, MazeItem item) const {
  if (item == MazeItem::Empty || item == MazeItem::Start || item == MazeItem::Queen ||
      item == MazeItem::PatrolPoint) {
    return;
  }
  GameObject* object = child(root, objectName(item), maze_.centre(cell));
  object->setTag(std::string(MazeLegend::tag(item)));
  switch (item) {
    case MazeItem::Rabbit: {
      addBox(*object, kRabbitSize, {0, kRabbitSize.y / 2, 0}, true);
      orb::MeshRenderer* rabbit =
          addModel(*object, CharacterModels::rabbit(), kRabbitSize, {0, kRabbitSize.y / 2, 0});
      auto* motion = object->addComponent<CharacterMotion>();
      motion->body = rabbit;
      break;
    }
    case MazeItem::Coin: {
      addSphereTrigger(*object, kCoinRadius);
      orb::MeshRenderer* coin = showModel(*object, ItemModels::coin());
      coin->setSize({2 * kCoinRadius, 2 * kCoinRadius, kCoinThickness});
      coin->setCenter({0, kPickupHeight, 0});
      spin(*object, kCoinSpinDegreesPerStep);
      break;
    }
    case MazeItem::Shrink:
    case MazeItem::Grow:
      addSphereTrigger(*object, kPickupRadius);
      addPickupModel(*object, ItemModels::potion(), kPickupRadius, 2 * kPickupRadius)
          ->material()
          .color = item == MazeItem::Shrink ? kShrinkColour : kGrowColour;
      spin(*object, kPotionSpinDegreesPerStep);
      break;
    case MazeItem::WarningCards:
    case MazeItem::WarningQueen:
    case MazeItem::WarningRabbit:
    case MazeItem::WarningPotions:
      addBox(*object, kMarkerSize, {0, kMarkerSize.y / 2, 0}, true);
      break;
    default:
      if (MazeLegend::isCard(item)) {
        buildCard(*object, item, cell);
      } else if (MazeLegend::isSuitItem(item)) {
        addSphereTrigger(*object, kPickupRadius);
        addMesh(*object, PrimitiveShape::Box,
                {2 * kPickupRadius, 2 * kPickupRadius, kSuitCardThickness}, {0, kPickupHeight, 0},
                kCardColour, suitPicture(item));
        spin(*object, kSuitSpinDegreesPerStep);
      } else {
        addSphereTrigger(*object, kPickupRadius);  // the cat token
        addPickupModel(*object, ItemModels::catToken(), kPickupRadius, 2 * kPickupRadius);
      }
  }
}

void MazeBuilder::buildCard(GameObject& card, MazeItem item, MazeCell cell) const {
  // The card shows its face to the way in.
  for (MazeDirection d :
       {MazeDirection::South, MazeDirection::North, MazeDirection::East, MazeDirection::West}) {
    if (maze_.side(cell, d) == MazeSide::Open) {
      card.transform().lookAt(maze_.centre(MazeFile::neighbour(cell, d)));
      break;
    }
  }
  addBox(card, kCardSize, {0, kCardSize.y / 2, 0}, false);
  addMesh(card, PrimitiveShape::Box, kCardSize, {0, kCardSize.y / 2, 0}, kCardColour,
          suitPicture(item));
  auto* look = card.addComponent<CardLook>();
  look->body = card.getComponent<orb::MeshRenderer>();
  auto* body = card.addComponent<orb::Rigidbody>();
  body->setKinematic(true);
  body->setUseGravity(false);
  auto* animator = card.addComponent<orb::Animator>();
  animator->addState("Idle", kCardIdleSeconds, true);
  animator->addState("Muerte", kCardDeathSeconds, false);
  look->animator = animator;
}

void MazeBuilder::buildQueen(GameObject& root, MazeCell cell,
                             std::vector<orb::Ref<GameObject>> points) const {
  GameObject* queen = child(root, "Queen", maze_.centre(cell));
  queen->setTag("reina");
  auto* rigidbody = queen->addComponent<orb::Rigidbody>();
  rigidbody->setKinematic(true);
  rigidbody->setUseGravity(false);
  auto* capsule = queen->addComponent<orb::CapsuleCollider>();
  capsule->setRadius(maze::kQueenRadius);
  capsule->setHeight(maze::kQueenHeight);
  capsule->setCenter({0, maze::kQueenHeight / 2, 0});
  orb::MeshRenderer* body = addModel(
      *queen, CharacterModels::queen(),
      {2 * maze::kQueenRadius, maze::kQueenHeight, 2 * maze::kQueenRadius}, capsule->center());
  body->material().shadowRadius = kCharacterShadow;
  auto* motion = queen->addComponent<CharacterMotion>();
  motion->body = body;
  motion->fullSpeed = NPCQueen::kChaseSpeed;
  auto* agent = queen->addComponent<orb::NavMeshAgent>();
  agent->setAgentTypeId(kQueenAgentType);
  agent->setSpeed(maze_.queenSpeed);
  agent->setAngularSpeed(kQueenAngularSpeed);
  agent->setRadius(maze::kQueenRadius);
  agent->setHeight(maze::kQueenHeight);
  auto* npc = queen->addComponent<NPCQueen>();
  npc->detectionDistance = maze_.detectionDistance;
  npc->aleatoryMode = maze_.aleatoryMode;
  npc->agent = agent;
  npc->controlPoints = std::move(points);
  buildQueenAlert(*queen, *agent, *body);
}

void MazeBuilder::buildQueenAlert(GameObject& queen, orb::NavMeshAgent& agent,
                                  orb::MeshRenderer& body) const {
  GameObject* mark = child(queen, "ChaseAlert", {});
  mark->transform().setLocalPosition({0, maze::kQueenHeight + kAlertLift, 0});
  addModel(*mark, ItemModels::alert(), kAlertSize, {});
  mark->setActive(false);  // until she chases
  auto* alert = queen.addComponent<QueenAlert>();
  alert->agent = &agent;
  alert->body = &body;
  alert->mark = mark;
}
