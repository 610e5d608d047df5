/*
 * Plays a maze level by pushing the on-screen joystick. At the start it parses the level's text
 * into a grid and builds the planner from it, plus a watch on the Queen if the scene has one. Each
 * update then checks whether the level has ended, takes a fresh snapshot of the maze, remakes the
 * route if it no longer fits, and steers. `replan` fills `route_` and `steer` advances `next_`
 * through it, while an outcome set in `result_` is what ends the work.
 */
#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/AutopilotAudit.h"
#include "game/GameController.h"
#include "game/PanelCartasManager.h"
#include "game/PlayerInteraction.h"
#include "game/Timer.h"
#include "game/TypeCard.h"
#include "game/TypeGame.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"

namespace {

using orb::GameObject;
using orb::Vec3;

// Each suit's item and card in the maze, in the order of kSuitTags.
constexpr std::array<MazeItem, 4> kSuitItems = {MazeItem::ItemCor, MazeItem::ItemPica,
                                                MazeItem::ItemRomb, MazeItem::ItemTreb};
constexpr std::array<MazeItem, 4> kCards = {MazeItem::CardCor, MazeItem::CardPica,
                                            MazeItem::CardRomb, MazeItem::CardTreb};
constexpr std::array kDirections = {MazeDirection::North, MazeDirection::East, MazeDirection::South,
                                    MazeDirection::West};

// Metres from a cell centre at which it counts as reached.
constexpr float kReach = 0.15f;
// How far off a narrow passage's middle line she may start through it, in metres.
constexpr float kNarrowAlignment = 0.05f;
// Her scale at which she fits a narrow passage with room to spare.
constexpr float kSmallEnough = 0.6f;
// The longest she pushes at one card before the route is made again.
constexpr double kStrikeSeconds = 3;
// How often the route is made again while the Queen walks, and otherwise.
constexpr double kReplanWithQueen = 0.1;
constexpr double kReplanCalm = 1.0;

// Dropping the height keeps distances and directions on the ground, so a difference in height
// between her and a cell centre cannot count as distance still to walk.
Vec3 flat(Vec3 v) {
  return {v.x, 0, v.z};
}

bool active(const orb::Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}

std::vector<GameObject*> tagged(std::string_view tag) {
  return GameObject::findGameObjectsWithTag(tag);
}

// A card that is down may still be in the scene while its animator is in this state. One without
// an animator counts as standing.
bool struck(GameObject& card) {
  auto* animator = card.getComponent<orb::Animator>();
  return animator != nullptr && animator->currentState().isName("Muerte");
}

}  // namespace

void Autopilot::start() {
  startedAt_ = orb::Time::time();
  if (!locate()) {
    return;
  }
  result_.level = run_->nivel;
  result_.countdown = run_->timekeeperMode;
}

bool Autopilot::locate() {
  GameObject* runObject = GameObject::find("GameController");
  run_ = runObject != nullptr ? runObject->getComponent<GameController>() : nullptr;
  if (!run_) {
    giveUp("the scene has no level run");
    return false;
  }
  // The path follows the level number: level 3 reads "Prefabs/Levels/Labyrinth3".
  const std::string path = "Prefabs/Levels/Labyrinth" + std::to_string(run_->nivel);
  const auto text = orb::Service<orb::Resources>::get().loadText(path);
  if (!text) {
    giveUp(path + " cannot be loaded");
    return false;
  }
  MazeParse parse = MazeFile::parse(text->text, text->path.string());
  if (!parse) {
    giveUp(parse.error->text());
    return false;
  }
  maze_ = std::move(*parse.maze);
  const std::vector<TypeGame>& goals = run_->levelInfo.types;
  auto has = [&goals](TypeGame g) {
    return std::find(goals.begin(), goals.end(), g) != goals.end();
  };
  collectsCoins_ = has(TypeGame::COINS);
  const AutopilotGoals aims{collectsCoins_, has(TypeGame::CARDS)};
  // Faults found by the audit are only recorded in the result; the level is still played.
  for (const MazeError& fault :
       AutopilotAudit::check(*maze_, text->text, text->path.string(), aims)) {
    result_.faults.push_back(fault.text());
  }
  planner_.emplace(*maze_, aims);
  heroine_ = GameObject::findWithTag("mirela");
  queen_ = GameObject::findWithTag("reina");
  // `watch_` exists only if a Queen was found here, which is why later code tests `queen_` before
  // using it.
  if (queen_) {
    watch_.emplace(*maze_, maze_->detectionDistance);
  }
  if (!heroine_) {
    giveUp("the heroine is not in the scene");
    return false;
  }
  return true;
}

// Besides recording the reason, this pushes a zero direction, so the stick does not stay where the
// last step left it.
void Autopilot::giveUp(std::string reason) {
  result_.outcome = AutopilotResult::Outcome::GaveUp;
  result_.reason = std::move(reason);
  push({});
}

void Autopilot::update() {
  if (result_.finished() || watchForTheEnd()) {
    return;
  }
  if (orb::Time::time() - startedAt_ > kGiveUpSeconds) {
    giveUp("no way to the rabbit was found in time");
    return;
  }
  const AutopilotView view = look();
  // She is off the route when the next cell is neither her own nor directly beside it. From row 2,
  // column 3, a next cell in column 4 of that row is fine, but one in column 5 forces a new plan.
  const bool offRoute = next_ < route_.size() && !(route_[next_].cell == view.heroine) &&
                        std::none_of(kDirections.begin(), kDirections.end(), [&](MazeDirection d) {
                          return MazeFile::neighbour(view.heroine, d) == route_[next_].cell;
                        });
  // Pushing into a card, she keeps at it until it goes down; her own cell reads as the card's.
  const bool striking = next_ < route_.size() && route_[next_].strike;
  // The periodic replan is held back during a strike because `replan` resets `strikeSince_`; at
  // intervals of 0.1 or 1 second the 3 second limit on a strike would never be reached.
  if (offRoute || signature(view) != planned_ || (!striking && orb::Time::time() >= replanAt_) ||
      (striking && strikeSince_ >= 0 && orb::Time::time() - strikeSince_ > kStrikeSeconds)) {
    replan(view);
  }
  steer(view);
}

bool Autopilot::watchForTheEnd() {
  if (!run_) {
    giveUp("the level run is gone");
    return true;
  }
  // The losing panels are tested before the winning one, so a loss takes precedence if both are
  // showing.
  if (active(run_->panelLooseQueen)) {
    result_.outcome = AutopilotResult::Outcome::Lost;
    result_.reason = "QUEEN";
  } else if (active(run_->panelLooseClock)) {
    result_.outcome = AutopilotResult::Outcome::Lost;
    result_.reason = "TIME";
  } else if (active(run_->panelWin)) {
    result_.outcome = AutopilotResult::Outcome::Won;
  } else {
    return false;
  }
  result_.stars = run_->stars;
  if (run_->timer) {
    // The time means different things by mode: what is left in a countdown level, what has passed
    // in the others.
    result_.time = run_->timekeeperMode ? run_->timer->timeRemaining : run_->timer->timeCount;
  }
  result_.coins = run_->counterCoins;
  result_.maxCoins = run_->maxCoins;
  result_.maxCards = run_->maxCards;
  if (run_->PanelCartas) {
    if (auto* tally = run_->PanelCartas->getComponent<PanelCartasManager>()) {
      result_.cards = tally->numberCardsKilled();
    }
  }
  push({});
  return true;
}

AutopilotView Autopilot::look() const {
  AutopilotView view;
  view.heroine = maze_->cellAt(heroinePosition());
  if (auto* interaction = heroine_->getComponent<PlayerInteraction>()) {
    view.small = interaction->mirelaScaleMini;
  }
  auto cellsOf = [this](std::string_view tag, std::vector<MazeCell>& into) {
    for (GameObject* object : tagged(tag)) {
      into.push_back(maze_->cellAt(object->transform().position()));
    }
  };
  cellsOf("moneda", view.coins);
  cellsOf("peque", view.potions);
  // Both kinds of potion go into the same list, as `cellsOf` appends to what is already there.
  cellsOf("grande", view.potions);
  for (std::size_t s = 0; s < 4; ++s) {
    const SuitTags& suit = kSuitTags[s];
    cellsOf(suit.item, view.suitItems);
    // A suit is held once every item of it the maze had is gone.
    view.armed[s] = !maze_->cellsWith(kSuitItems[s]).empty() && tagged(suit.item).empty();
    int standing = 0;
    for (GameObject* card : tagged(suit.card)) {
      if (!struck(*card)) {
        view.cards.push_back(maze_->cellAt(card->transform().position()));
        ++standing;
      }
    }
    // A suit counts as spent once fewer of its cards stand than the maze began with: 2 standing of
    // 3 gives true. A suit without cards compares 0 with 0 and stays false.
    view.spent[s] = standing < static_cast<int>(maze_->cellsWith(kCards[s]).size());
  }
  // Without an active Queen `avoid` stays empty, which keeps `steer` from fleeing. A Queen without
  // an agent is treated as standing still.
  if (active(queen_)) {
    auto* agent = queen_->getComponent<orb::NavMeshAgent>();
    view.avoid = watch_->danger(queen_->transform().position(),
                                agent != nullptr ? agent->velocity() : Vec3{});
  }
  return view;
}

// Sums up what a plan depends on, so that a change calls for a new one. Five coins, two suit
// items, one potion, three cards, a small heroine and only the first suit armed give
// "5/2/1/3sa---". Positions are left out, since walking alone should not trigger a replan.
std::string Autopilot::signature(const AutopilotView& view) const {
  std::string s = std::to_string(view.coins.size()) + "/" + std::to_string(view.suitItems.size()) +
                  "/" + std::to_string(view.potions.size()) + "/" +
                  std::to_string(view.cards.size()) + (view.small ? "s" : "n");
  for (std::size_t i = 0; i < 4; ++i) {
    s += view.armed[i] ? 'a' : '-';
  }
  return s;
}

void Autopilot::replan(const AutopilotView& view) {
  // Stored even if planning fails below, so an unsolvable view is tried again at `replanAt_` and
  // not on every frame.
  planned_ = signature(view);
  replanAt_ = orb::Time::time() + (queen_ ? kReplanWithQueen : kReplanCalm);
  route_.clear();
  next_ = 0;
  strikeSince_ = -1;
  const auto legs = planner_->plan(view);
  if (!legs) {
    return;  // nothing to do but wait: the Queen may move on
  }
  for (const AutopilotLeg& leg : *legs) {
    for (MazeCell cell : leg.path) {
      route_.push_back({cell, false});
    }
    if (leg.path.empty() && leg.target != AutopilotTarget::Card) {
      route_.push_back({leg.goal, false});  // under her feet, but not yet touched
    }
    // A card's cell is added after the path as a strike, because she pushes into it instead of
    // standing on it.
    if (leg.target == AutopilotTarget::Card) {
      route_.push_back({leg.goal, true});
    }
  }
}

void Autopilot::steer(const AutopilotView& view) {
  // Fleeing comes before the route and leaves `route_` and `next_` alone, so she can carry on
  // afterwards. If no neighbour is better than her own cell, she follows the route after all.
  if (std::find(view.avoid.begin(), view.avoid.end(), view.heroine) != view.avoid.end()) {
    const MazeCell away = safest(view);
    if (!(away == view.heroine)) {
      walkTowards(maze_->centre(away));
      return;
    }
  }
  // Cells already reached are passed within the same frame; the loop stops at the first waypoint
  // that still needs a push.
  while (next_ < route_.size()) {
    const Waypoint& waypoint = route_[next_];
    const Vec3 target = maze_->centre(waypoint.cell);
    // A strike never advances `next_`. It ends when `replan` clears the route, either because the
    // card count changed or because the strike took too long.
    if (waypoint.strike) {
      if (strikeSince_ < 0) {
        strikeSince_ = orb::Time::time();
      }
      walkTowards(target);
      return;
    }
    const MazeCell here = maze_->cellAt(heroinePosition());
    if (!(here == waypoint.cell) && crossesNarrow(here, waypoint.cell)) {
      const Vec3 centre = maze_->centre(here);
      const Vec3 along = flat(target - centre).normalized();
      const Vec3 off = flat(heroinePosition() - centre);
      // Removing the part of her offset that lies along the passage leaves the sideways error.
      // Heading along x with an offset of (0.10, 0, 0.08), the error is 0.08, above the 0.05
      // allowed, so she goes back to the centre first.
      const Vec3 lateral = off - along * Vec3::dot(off, along);
      const bool smallEnough = heroine_->transform().localScale().x <= kSmallEnough;
      if (lateral.length() > kNarrowAlignment || !smallEnough) {
        if (flat(heroinePosition() - centre).length() > kNarrowAlignment) {
          walkTowards(centre);
        } else {
          // She is centred but still too large for the passage, so she stands still until her
          // scale has dropped far enough.
          push({});
        }
        return;
      }
    }
    if (flat(target - heroinePosition()).length() > kReach) {
      walkTowards(target);
      return;
    }
    ++next_;
  }
  holdOn(view);
}

MazeCell Autopilot::safest(const AutopilotView& view) const {
  if (!active(queen_)) {
    return view.heroine;
  }
  const auto* agent = queen_->getComponent<orb::NavMeshAgent>();
  const std::vector<float> metres =
      watch_->distances(queen_->transform().position(), agent ? agent->velocity() : Vec3{});
  auto away = [&](MazeCell c) {
    // The distances are stored row by row: with 10 columns, row 2, column 3 is entry 23. A
    // negative distance ranks as the farthest of all.
    const float m = metres[static_cast<std::size_t>(c.row * maze_->columns() + c.column)];
    return m < 0 ? 1e9f : m;
  };
  const bool small = heroine_->transform().localScale().x <= kSmallEnough;
  MazeCell best = view.heroine;
  for (MazeDirection d : kDirections) {
    const MazeCell next = MazeFile::neighbour(view.heroine, d);
    // The bounds test comes first, and `free` is tested before `away` below, so no cell outside
    // the maze is used as an index. Coins block the way only in levels that do not ask for them.
    const bool free = maze_->contains(next) && !(next == maze_->rabbit()) &&
                      std::find(view.cards.begin(), view.cards.end(), next) == view.cards.end() &&
                      (collectsCoins_ ||
                       std::find(view.coins.begin(), view.coins.end(), next) == view.coins.end()) &&
                      planner_->canCross(view.heroine, d, small);
    // The strict comparison keeps her where she is on a tie, and between equal neighbours the
    // earlier one in `kDirections` wins.
    if (free && away(next) > away(best)) {
      best = next;
    }
  }
  return best;
}

void Autopilot::holdOn(const AutopilotView& view) {
  // Waiting for the Queen to move on, she waits in the middle of her cell, not at its edge where
  // she happened to stop.
  const Vec3 spot = maze_->centre(view.heroine);
  if (flat(spot - heroinePosition()).length() > kReach) {
    walkTowards(spot);
  } else {
    push({});
  }
}

void Autopilot::walkTowards(Vec3 target) {
  push(flat(target - heroinePosition()).normalized());
}

void Autopilot::push(Vec3 worldDirection) {
  // Without this joystick nothing is sent, not even to `hand`.
  orb::Joystick* stick = orb::Joystick::find("Movement");
  if (stick == nullptr) {
    return;
  }
  Vec3 forward = Vec3::forward();
  Vec3 right = Vec3::right();
  if (orb::Camera* camera = orb::Camera::main()) {
    // The camera's axes are flattened and brought back to unit length, as a camera tilted down
    // would otherwise weaken the forward push. Without a main camera the world's axes serve.
    forward = flat(camera->transform().forward()).normalized();
    right = flat(camera->transform().right()).normalized();
  }
  // The direction is measured along the camera's axes: if the camera looks along +x, a walk along
  // +x becomes (0, 1), straight up on the stick.
  const orb::Vec2 axes{Vec3::dot(worldDirection, right), Vec3::dot(worldDirection, forward)};
  if (hand) {
    hand(axes);
  } else {
    stick->setAxes(axes.x, axes.y);
  }
}

Vec3 Autopilot::heroinePosition() const {
  return heroine_ ? heroine_->transform().position() : Vec3{};
}

bool Autopilot::crossesNarrow(MazeCell from, MazeCell to) const {
  for (MazeDirection d : kDirections) {
    if (MazeFile::neighbour(from, d) == to) {
      return maze_->side(from, d) == MazeSide::Narrow;
    }
  }
  // Cells that are not direct neighbours share no side, so they count as not narrow.
  return false;
}
