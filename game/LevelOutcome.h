#pragma once

// What the level clock tells the level run when the countdown ends. The level run's component
// on the object named "GameController" implements it.
class LevelOutcome {
 public:
  virtual ~LevelOutcome() = default;
  // Ends the level as lost: by the countdown (`timeEnds` true) or by the queen.
  virtual void gameOver(bool timeEnds) = 0;
};
