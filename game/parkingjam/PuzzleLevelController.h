#pragma once
// The puzzle's level controller and the small parts around it: the camera
// set-up and the level interface (level number, skip button, the line that
// teaches the controls). The controller owns the board of the level being
// played, turns swipes into drives and bounces, and tells the mode's
// GameController when the last car has left.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/parkingjam/PuzzleBoard.h"

namespace engine {
template <class T>
class Reflector;
class Text;
}  // namespace engine

namespace jam {

class GameConfigurations;
class PuzzleSpawner;
class PuzzleTouchHandler;

class PuzzleCamera : public engine::Component {
 public:
  float turnSeconds = 0.8f;
  // Frames a level from the overview position; then swings to the play position.
  void SetUp(const Level& level, float cellSize);
  void TurnToPlay();
  static void reflect(engine::Reflector<PuzzleCamera>& r);

 private:
  glm::vec3 playPosition_{0.f}, target_{0.f};
};

class PuzzleInterface : public engine::Component {
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<engine::Text> tutorialText;
  engine::Ref<engine::Text> coinsText;
  std::string firstLevelTip = "Swipe the car along its length to drive it out (or press W)";
  std::string tip = "Swipe a car to drive it out - Tab or arrows pick a car, W / S drive";

  void ShowLevelNumber(int number);  // the shown level number (the player reads number + 1)
  void ShowSkipButton(bool on);
  void ShowTip(bool firstLevel);
  void ShowCoins(int coins);
  static void reflect(engine::Reflector<PuzzleInterface>& r);
};

class PuzzleLevelController : public engine::Component {
 public:
  enum class Setup { Plain, Logo, Transition };

  engine::Ref<PuzzleSpawner> spawner;
  engine::Ref<PuzzleCamera> puzzleCamera;
  engine::Ref<PuzzleInterface> ui;
  engine::Ref<PuzzleTouchHandler> touch;
  engine::Ref<GameConfigurations> configurations;
  engine::Ref<engine::GameObject> logo;        // the opening logo
  engine::Ref<engine::GameObject> transition;  // the panel that wipes between levels
  engine::Ref<engine::Text> coinsCloud;        // "+20" over the board after a win
  int winReward = 20;                          // puzzle coins for a level cleared by play
  float logoSeconds = 1.2f, transitionSeconds = 0.5f;

  void Initialise();
  // Shows a level at its start position. After play has started (and always
  // with the transition) its cars come at once; otherwise LoadLevel brings them.
  void SetupLevel(const Level& level, Setup how, bool firstLevel);
  void LoadLevel();     // obstacles and cars of the level: play starts
  void DestroyLevel();  // nothing of the level stays on the board
  void FinishLevel();   // the controller's own win steps
  void ReplayLevel();   // the level again from its start, unless a replay runs
  void ResetEnvironment();
  void settleCars();  // cars driving out are out at once

  // A swipe on a car; false when nothing happened (no car, car busy, play not on).
  bool Swipe(int car, bool forwards);
  const Board& board() const { return board_; }
  bool playing() const { return playing_; }
  bool anyCarOnBoard() const { return !board_.cleared() || leaving_ > 0; }
  bool wonByPlay() const { return wonByPlay_; }

  static PuzzleLevelController* instance;
  void awake() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<PuzzleLevelController>& r);

 private:
  void carGone();
  void showSwipeArrow(bool on);  // the first level's arrow along the car's way out
  engine::Ref<engine::GameObject> arrow_;
  bool firstLevel_ = false;
  Level level_;
  Board board_;
  bool initialised_ = false, playing_ = false, finished_ = false, wonByPlay_ = false;
  int leaving_ = 0;  // cars driving out right now
};

}  // namespace jam
