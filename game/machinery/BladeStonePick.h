#pragma once
// The bulldozer's stone level: the lowered blade takes up the stones it
// touches (BladeStonePick, on the blade), up to a full load of 60; tipped
// fully forward at the drop point (StoneDropPoint) it dumps them there; the
// third load opens the finish.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
class Camera;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class StoneDropPoint : public engine::Component {
 public:
  static bool DropPointBool;  // the bulldozer stands in the drop point

  void start() override { DropPointBool = false; }
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<StoneDropPoint>& r);
};

class BladeStonePick : public engine::Component {
 public:
  int counter = 0;  // stones on the blade, 0..60
  bool FullBool = false;
  engine::Ref<engine::GameObject> StoneFull, HalfFull, VeryHalf;
  engine::Ref<engine::GameObject> StoneDropCollider, RotationBladeButtons, MoveBladeButtons;
  engine::Ref<engine::Transform> FillFuel;  // the load bar: its x scale shows the load
  engine::TemplateRef StoneSet;
  engine::Ref<engine::Transform> StoneSetPosition;
  bool MissionClearBool = true;  // until the finish is shown
  engine::Ref<engine::GameObject> ParkMsg, LevelClearCollider;
  int MissionCompletecounter = 0;  // loads delivered
  engine::Ref<engine::GameObject> DropText, NotDropText;
  engine::Ref<engine::Camera> MainCam, FrontCam;
  engine::Ref<engine::GameObject> BladeFullMsg, BladeGroundMsg;

  void ClearFull();  // timed: 2.5 s after a dump

  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  static void reflect(engine::Reflector<BladeStonePick>& r);

 private:
  void showLoad();
  void showHints();
  bool dumping_ = false;
};
