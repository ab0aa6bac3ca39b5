#pragma once
// The best run of each stunt course, kept in the records database, and its
// ghost: a see-through car that drives the best run beside the player.
//
// Every physics step of a run the ghost notes the inputs the stunt car's
// controller applied and the pose it reached. A finished run that took fewer
// steps than the stored best replaces it. On the next attempt the ghost car
// follows the stored poses step by step.
//
// Replay() reloads the course with the stunt car driven by the stored
// inputs instead of the player, held at the start signal for the same steps
// as in the run (the signal's timed calls land between steps, a step early
// or late depending on the frame): physics steps are repeatable, so the
// replay ends on the same step as the run it was recorded from (it says so
// in the log, or says where it differs).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
class VehicleController;
}  // namespace engine

struct GhostSample {
  float throttle = 0, brake = 0, steer = 0;
  bool handbrake = false;
  bool held = false;  // the car stood held (kinematic) at the start signal in this step
  glm::vec3 position{0.f};
  glm::quat rotation{1, 0, 0, 0};
};

struct GhostRun {
  std::vector<GhostSample> samples;  // one a physics step from the spawn
  int finishStep = 0;                // steps from the spawn to the finish
};

// The stored runs. Bytes in and out, checked: a damaged or foreign record
// reads as no run.
namespace ghoststore {
std::string encode(const GhostRun& run);
bool decode(const void* data, size_t size, GhostRun& out, std::string& why);
bool load(int course, GhostRun& out);
bool save(int course, const GhostRun& run);
void forget(int course);
}  // namespace ghoststore

class StuntGhost : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GhostCar;     // the see-through model (no colliders)
  engine::Ref<engine::GameObject> ReplayBadge;  // shown while a replay plays

  // Called by the stunt manager.
  void begin(int course, engine::GameObject* car);
  void finish();
  void Replay();

  bool replaying() const { return replaying_; }
  bool hasBest() const { return !best_.samples.empty(); }
  int steps() const { return step_; }
  const GhostRun& best() const { return best_; }

  void fixedUpdate() override;
  static void reflect(engine::Reflector<StuntGhost>& r);

  static bool replayNext;  // the next course start is a replay of the best run

 private:
  void placeGhost(int index);
  int course_ = -1;
  int step_ = 0;
  bool replaying_ = false;
  bool done_ = false;
  engine::Ref<engine::GameObject> car_;
  engine::Ref<engine::VehicleController> controller_;
  bool heldNow_ = false;
  GhostRun run_;
  GhostRun best_;
};
