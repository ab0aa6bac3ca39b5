#pragma once
// Rewind keepers: a bounded record of a body's recent motion, one sample a
// frame (position, Euler angles, velocity), that a slider can put the body
// back to.
//
//   RewindObjectsTimeKeeper      on the truck      500 samples, 800 in the
//   Car2RewindObjectsTimeKeeper  on the second car gameplay scenes at build
//                                                  positions 20 and 21
//   TimeKeeper                   a demo body       100 samples, driven by GameGOD
//
// The object keepers stop recording while the crash flag
// (TruckCollision::VehicleDropBool) is set, so that after a crash the slider
// runs over the motion up to it. Each object keeper class has its own
// IndexIcrementBool, set once a keeper of that class has filled its buffer;
// the crash watcher registers crashes only after one of them is set.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Slider;
template <class T>
class Reflector;
}  // namespace engine

class RewindKeeper : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> body;  // the body recorded; its own object's when not set
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> eulerAngles;
  std::vector<glm::vec3> velocities;
  int indexVal = 0;
  bool isRewinding = false;
  int listLimit = 0;

  int samplesHeld() const { return static_cast<int>(positions.size()); }

  void awake() override;
  static void reflect(engine::Reflector<RewindKeeper>& r);

 protected:
  void appendSample();
  void dropOldestSample();
  // Puts the body back to the sample at `index` when 0 < index < samples held.
  void applySample(int index);
};

// The object keepers: one implementation, one class per carried body so that
// each keeps its own buffer-full flag.
template <class Self>
class ObjectTimeKeeper : public RewindKeeper {
 public:
  static inline bool IndexIcrementBool = false;

  // Bound to the rewind slider's change event: puts the body back to the
  // sample at the slider's value (rounded down, within the samples held).
  void Draging(float sliderValue);
  // The rewind's play button.
  void RewindPlayClick() { indexVal = 0; }

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<Self>& r);
};

class RewindObjectsTimeKeeper : public ObjectTimeKeeper<RewindObjectsTimeKeeper> {};
class Car2RewindObjectsTimeKeeper : public ObjectTimeKeeper<Car2RewindObjectsTimeKeeper> {};

// The slider keeper of the rewind demo: records until the first drag.
class TimeKeeper : public RewindKeeper {
 public:
  engine::Ref<engine::Slider> slider;

  TimeKeeper();
  void Draging();
  void update() override;
  static void reflect(engine::Reflector<TimeKeeper>& r);
};
