#pragma once
// Volumes of the quarry that count what the machines bring:
//  - StoneDropping, the crusher's hopper: every stone pushed in is crushed
//    (removed); after three, a hint asks for more; once no stone of its rock
//    set is left, the finish opens.
//  - BladeSurfaceStaright, on the bulldozer's blade: three mounds, each
//    flattened by three passes of the blade ("Hole1".."Hole3" volumes); all
//    three flat open the finish.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class StoneDropping : public engine::Component {
 public:
  static constexpr int kMoreRocksAt = 3;

  engine::Ref<engine::GameObject> RockSet;  // the parent of the stones to deliver
  engine::Ref<engine::GameObject> ParkMsg, MoreRocksMsg, LevelClearCollider, ArrowDestination, ArrowsBack;
  int counter = 0;

  int stonesLeft() const;  // active stones with a collider under RockSet
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<StoneDropping>& r);

 private:
  bool finished_ = false;
};

class BladeSurfaceStaright : public engine::Component {
 public:
  static constexpr int kPasses = 3;

  int Hole1counter = 0, Hole2counter = 0, Hole3counter = 0;
  engine::Ref<engine::GameObject> Hole1Static, Hole1Press, Hole1Crater, Hole1Staright;
  engine::Ref<engine::GameObject> Hole2Static, Hole2Press, Hole2Crater, Hole2Staright;
  engine::Ref<engine::GameObject> Hole3Static, Hole3Press, Hole3Crater, Hole3Staright;
  engine::Ref<engine::GameObject> ParkMsg;
  bool ParkMsgBool = true;  // until the hint is shown
  engine::Ref<engine::GameObject> LevelClearCollider;

  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<BladeSurfaceStaright>& r);
};
