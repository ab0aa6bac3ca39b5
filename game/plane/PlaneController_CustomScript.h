#pragma once
// The plane-flight level of the truck missions: the player flies through the
// flight points one at a time (the next one comes on as the last is passed,
// the two star effects take turns); after the last point the screen goes
// black for a second and the landing cutscene plays, and 8 s later the level
// is won. Touching rocks blows the plane up and fails the level half a
// second later, with time stopped.
//
// Only the point that is lit counts: a point entered again in the same pass
// (the plane's colliders overlap it one after another) or a point not yet lit
// adds nothing. Once the plane has struck the rocks no point counts and the
// ending, if it had begun, is called off, so the level ends in one dialogue.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class Reflector;
}

class PlaneController_CustomScript : public engine::Component {
 public:
  static constexpr float kFailDelay = 0.5f;
  static constexpr float kBlackSeconds = 1;
  static constexpr float kLandingSeconds = 8;

  engine::Ref<engine::GameObject> FireExplosion, Explosion, StarPrtcl, StarPrtcl2, BlackScreen, Rocks,
      LandingAnimationTimeLine, PlaneUI;
  int counter = 0;
  std::vector<engine::Ref<engine::GameObject>> PlanePts;

  void ShowFail();
  bool ended() const { return ending_; }
  bool crashed() const { return crashed_; }

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;
  static void reflect(engine::Reflector<PlaneController_CustomScript>& r);

 private:
  void crash();
  bool isLitPoint(const engine::GameObject& point) const;
  engine::Routine ending();
  bool ending_ = false;
  bool crashed_ = false;
  engine::RoutineId endingRoutine_ = 0;
};
