#pragma once
// What the player sees of a puzzle level: the car park, the obstacles and the
// cars, built from pools so a level change creates nothing new, and coloured
// by the selected skins. Each car drives itself (PuzzleCar): out of the car
// park along its axis, or up to what blocks it, a bounce and back.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/parkingjam/PuzzleBoard.h"

namespace engine {
template <class T>
class Reflector;
}

namespace jam {

class GameConfigurations;
struct Product;

class PuzzleCar : public engine::Component {
 public:
  enum class State { Idle, Leaving, ToBlocker, Bouncing, Returning };
  int car = -1;  // index in the level
  int length = 2;
  State state = State::Idle;

  bool busy() const { return state != State::Idle; }
  // Drives `cells` cells (then a margin) along `dir` and reports when gone.
  void leave(glm::vec3 dir, float distance, const GameConfigurations& cfg, std::function<void()> gone);
  // Drives `distance` along `dir`, bounces as the settings say and comes back.
  void bump(glm::vec3 dir, float distance, const GameConfigurations& cfg);
  // A car on its way out is out at once (the pools are about to be rebuilt).
  void finishNow();
  void update() override;

 private:
  void arrive();
  glm::vec3 home_{0.f}, dir_{0.f, 0.f, 1.f};
  float speed_ = 0, travelled_ = 0, distance_ = 0, maxSpeed_ = 10, acceleration_ = 30;
  int ease_ = 27;
  float bounceSeconds_ = 0.3f, bounceOffset_ = 0.3f;
  std::function<void()> gone_;
};

class PuzzleSpawner : public engine::Component {
 public:
  float cellSize = 2.5f;  // metres a grid cell
  float bounceInSeconds = 0.35f;
  engine::Ref<engine::GameObject> boardRoot;  // everything of the level stands under it

  // Colours: the selected skins' (defaults without a store).
  void setSkins(const Product* cars, const Product* environment);

  // The car park of a level: ground, board and its lines.
  void buildBoard(const Level& level);
  // World centre of a car of the level, its forward, and cell <-> world.
  glm::vec3 cellCentre(glm::vec2 cell) const;
  glm::vec3 carCentre(const MovableObjectData& car) const;
  std::optional<glm::ivec2> cellAt(glm::vec3 world) const;

  // The spawner of the level controller: cars still on `board`, obstacles of its level.
  void SpawnCars(const Board& board, bool bounceIn);
  void SpawnObstacles(const Level& level, bool bounceIn);
  void ReturnCars();  // every car back to its pool, at once
  void ReturnObstacles();
  void HideCarsWithBounce(std::function<void()> done = {});  // shrink them away, then back to the pool
  void DeleteCarPools();                                     // pools rebuilt empty with the current skin
  void DeleteObstaclePools();
  bool AnyCarShown() const;
  PuzzleCar* carObject(int car) const;
  const std::vector<engine::Ref<PuzzleCar>>& cars() const { return shown_; }

  void applyEnvironment();
  static void reflect(engine::Reflector<PuzzleSpawner>& r);

 private:
  engine::GameObject* root();
  engine::GameObject* makeCar(int model, int length);
  engine::GameObject* makeObstacle(const Obstacle& o);
  void bounceIn(engine::GameObject& go);
  void paint(engine::GameObject& car, int model, int number);

  Level level_;
  std::vector<engine::Color> carColors_;
  std::vector<engine::Color> envColors_;
  std::vector<std::pair<std::string, engine::Color>> obstacleColors_;  // by obstacle kind
  std::vector<engine::Ref<PuzzleCar>> shown_;                          // by car index of the level
  std::vector<engine::Ref<PuzzleCar>> carPool_;                        // hidden, ready for use
  std::vector<engine::Ref<engine::GameObject>> obstaclesShown_, obstaclePool_;
  std::vector<engine::Ref<engine::GameObject>> boardParts_;
};

}  // namespace jam
