/*
 * Plays an animal's animations and sounds, moves it away on release and reacts to a trigger. The
 * Play methods go through PlayAnimationByName, and those with a sound then call voice, which picks
 * the audio source. The two timed jobs, the run and the delayed completion notice, are routines
 * that wait and then act over later frames, so their public methods return before the work is
 * done.
 */
#include "game/animals/AnimalController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflector.h"
#include "game/animals/AnimalRescueLink.h"

namespace {
constexpr float kBlendSeconds = 0.2f;  // cross-fade between two actions
constexpr float kRunDelay = 1.2f;      // s from the release to the first stride
constexpr float kRunDistance = 30.f;   // m into the jungle, along the animal's facing
constexpr float kRunSeconds = 10.f;    // the run ends when its progress passes 1
constexpr const char* kStopTrafficTag = "StopTraffic";
}  // namespace

// Looks the value up in the table made by ENGINE_ENUM; a value with no entry there falls back to
// "Idle".
std::string animationName(Animal_Anmimation a) {
  for (auto& [name, value] : engine::EnumNames<Animal_Anmimation>::values())
    if (value == a) return std::string(name);
  return "Idle";
}

void AnimalController::start() { PlayAnimationByName(animationName(start_Animation)); }

void AnimalController::PlayAnimationByName(std::string name) {
  if (m_animator) m_animator->CrossFade(name, kBlendSeconds);
}

// The host's shared source, when there is one, replaces ad_Animal and stays there for later calls;
// otherwise the source set on the component plays. A null clip leaves the source's present clip in
// place.
void AnimalController::voice(const engine::AudioClipPtr& clip) {
  if (AnimalRescueHost::current)
    if (engine::AudioSource* shared = AnimalRescueHost::current->animal_AD()) ad_Animal = shared;
  if (!ad_Animal) return;
  if (clip) ad_Animal->clip = clip;
  ad_Animal->Play();
}

void AnimalController::PlayDead() {
  PlayAnimationByName(animationName(death_animation));
  voice(deathSound);
}

void AnimalController::PlayJump() { PlayAnimationByName("Jump"); }

void AnimalController::PlayAttack() {
  PlayAnimationByName("Attack");
  voice(attackSound);
}

void AnimalController::PlayIdle() { PlayAnimationByName("Idle"); }

void AnimalController::RunToJungle(float speed) { startRoutine(runToJungle(speed)); }

engine::Routine AnimalController::runToJungle(float speed) {
  co_await engine::wait(kRunDelay);
  PlayAnimationByName("Run");
  voice(runsound);
  engine::Transform& t = transform();
  // The goal is fixed once, after the delay, in the parent's space, so later turns of the animal
  // do not bend the run.
  const glm::vec3 goal = t.localPosition() + t.localRotation() * glm::vec3(0, 0, kRunDistance);
  float progress = 0;
  while (progress <= 1) {
    const float dt = engine::Time::deltaTime();
    const glm::vec3 p = t.localPosition();
    // Each frame covers a share of the distance left, so the run starts fast and eases out: at
    // speed 1 and a 0.02 s frame the first step is 0.6 m of 30, the next 0.588 m. The clamp keeps
    // a long frame from overshooting the goal.
    t.setLocalPosition(p + (goal - p) * std::clamp(dt * speed, 0.f, 1.f));
    // Progress measures time alone; it ends the loop after about 10 s however far the animal got.
    progress += dt / kRunSeconds;
    co_await engine::nextFrame();
  }
}

void AnimalController::CompleteWithDelay(float t) { startRoutine(completeAfter(t)); }

engine::Routine AnimalController::completeAfter(float t) {
  co_await engine::wait(t);
  // Looked up after the wait, since the interface may have come or gone meanwhile.
  if (AnimalRescueUi::current) AnimalRescueUi::current->ShowCompleteNotification();
}

void AnimalController::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag(kStopTrafficTag) && !OnStopTrigger.empty()) OnStopTrigger.invoke();
}

void AnimalController::reflect(engine::Reflector<AnimalController>& r) {
  r.field("start_Animation", &AnimalController::start_Animation)
      .field("death_animation", &AnimalController::death_animation)
      .field("m_animator", &AnimalController::m_animator)
      .field("ad_Animal", &AnimalController::ad_Animal)
      .field("attackSound", &AnimalController::attackSound)
      .field("deathSound", &AnimalController::deathSound)
      .field("runsound", &AnimalController::runsound)
      .field("OnStopTrigger", &AnimalController::OnStopTrigger)
      .method("PlayAnimationByName", &AnimalController::PlayAnimationByName)
      .method("PlayDead", &AnimalController::PlayDead)
      .method("PlayJump", &AnimalController::PlayJump)
      .method("PlayAttack", &AnimalController::PlayAttack)
      .method("PlayIdle", &AnimalController::PlayIdle)
      .method("RunToJungle", &AnimalController::RunToJungle)
      .method("CompleteWithDelay", &AnimalController::CompleteWithDelay);
}
REGISTER_COMPONENT(AnimalController)
