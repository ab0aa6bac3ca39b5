#pragma once
// The lion's (or tiger's) scripted leaps: the entry onto a rock, the jump
// down and creep forward, and the release jump with the run into the jungle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class AnimalController;

class LionJump : public engine::Component {
 public:
  engine::Ref<AnimalController> lionControler;
  engine::Ref<engine::Transform> startPos, upPos, downPos, forwardPos;  // the entry sequence
  float journeyTime = 1;                                                // seconds of one jump
  engine::Ref<engine::Transform> from, to, target;                      // the release sequence
  float startTime = 0;

  void TigerEntry();
  void TigerJumpDown();
  void CustomJump();
  void LionRuntoJunge();

  LionJump() { skipFrameCalls(); }
  static void reflect(engine::Reflector<LionJump>& r);

 private:
  engine::Routine jump(engine::Transform& a, engine::Transform& b);
  engine::Routine entry();
  engine::Routine jumpDown();
  engine::Routine customJump();
  engine::Routine runToJungle();
  void attack();
  void play(const char* state);
};
