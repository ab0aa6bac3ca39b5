/*
 * Strings jumps, roars, waits and straight runs into the big cat's scenes. Each public method
 * starts a routine and returns at once; inside it, each awaited step finishes before the next
 * begins. The way-points a scene uses must be set beforehand, while a missing controller just
 * leaves out animation and roar and the movement goes on.
 */
#include "game/animals/LionJump.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "game/animals/AnimalController.h"
#include "game/animals/AnimalRescueLink.h"
#include "game/animals/ArcJump.h"

namespace {
constexpr const ArcJumpRow& kLionArc = arcJumpRow("LionJump");
constexpr float kAttackAgain = 2.f;    // s between the two roars on the rock
constexpr float kAfterLanding = 1.2f;  // s from the landing roar to moving on
constexpr float kLionCreepSeconds = 10.f, kLionRunSeconds = 5.f;
constexpr float kReleaseJumpDelay = 1.2f, kCompleteAfterJump = 3.5f;
}  // namespace

void LionJump::play(const char* state) {
  if (lionControler) lionControler->PlayAnimationByName(state);
}

void LionJump::attack() {
  if (lionControler) lionControler->PlayAttack();
}

engine::Routine LionJump::jump(engine::Transform& a, engine::Transform& b) {
  if (kLionArc.playsJump && lionControler) lionControler->PlayJump();
  // The arc starts at a, not where the animal stands, so it is placed there on the first frame. It
  // lands after two thirds of journeyTime and rests for the last third before the caller goes on
  // to roar.
  co_await arcJump(transform(), a.position(), b.position(), kLionArc.centreDrop, journeyTime);
}

void LionJump::TigerEntry() { startRoutine(entry()); }
engine::Routine LionJump::entry() {
  co_await jump(*startPos, *upPos);
  attack();
  co_await engine::wait(kAttackAgain);
  attack();
}

void LionJump::TigerJumpDown() { startRoutine(jumpDown()); }
engine::Routine LionJump::jumpDown() {
  co_await jump(*upPos, *downPos);
  attack();
  co_await engine::wait(kAfterLanding);
  play("Creep");
  // The time is fixed, so the creeping speed follows from the distance between the two points: 20
  // m would give 2 m/s.
  co_await straightLine(transform(), downPos->position(), forwardPos->position(), kLionCreepSeconds);
}

void LionJump::CustomJump() { startRoutine(customJump()); }
engine::Routine LionJump::customJump() {
  co_await jump(*from, *to);
  attack();
  co_await engine::wait(kAfterLanding);
  play("Run");
  co_await straightLine(transform(), to->position(), target->position(), kLionRunSeconds);
}

void LionJump::LionRuntoJunge() { startRoutine(runToJungle()); }
engine::Routine LionJump::runToJungle() {
  co_await engine::wait(kReleaseJumpDelay);
  // Starts the jump without waiting for it, so the next wait counts from take-off. The notice
  // comes 1.2 + 3.5 = 4.7 s after the call, whether or not the run has ended.
  CustomJump();
  co_await engine::wait(kCompleteAfterJump);
  if (AnimalRescueUi::current) AnimalRescueUi::current->ShowCompleteNotification();
}

void LionJump::reflect(engine::Reflector<LionJump>& r) {
  r.field("lionControler", &LionJump::lionControler)
      .field("startPos", &LionJump::startPos)
      .field("upPos", &LionJump::upPos)
      .field("downPos", &LionJump::downPos)
      .field("forwardPos", &LionJump::forwardPos)
      .field("journeyTime", &LionJump::journeyTime)
      .field("from", &LionJump::from)
      .field("to", &LionJump::to)
      .field("target", &LionJump::target)
      .field("startTime", &LionJump::startTime)
      .method("TigerEntry", &LionJump::TigerEntry)
      .method("TigerJumpDown", &LionJump::TigerJumpDown)
      .method("CustomJump", &LionJump::CustomJump)
      .method("LionRuntoJunge", &LionJump::LionRuntoJunge);
}
REGISTER_COMPONENT(LionJump)
