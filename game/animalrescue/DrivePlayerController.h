#pragma once
// The rescue truck's watcher: driving into the finish volume (tag "Finish")
// switches the finish off (so arrival happens once), steadies the truck,
// hides the driving controls and, behind a fade, hands the truck to the
// running transport level's arrival; passing a road sign (tag "Arrow") the
// right way shows it on the interface's sign display.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
template <class T>
class Reflector;
}  // namespace engine

class DrivePlayerController : public engine::Component {
 public:
  static constexpr float kArrivalAngularDrag = 1.5f;
  static constexpr float kBeforeFade = 0.2f;
  static constexpr float kDark = 0.8f;

  engine::Ref<engine::Rigidbody> p_rigid;

  void FadeIn();
  void FadeOut();
  void FadeInOut();

  bool arrived() const { return arrived_; }

  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<DrivePlayerController>& r);

 private:
  engine::Routine arrive();
  bool arrived_ = false;
};
