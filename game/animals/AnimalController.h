#pragma once
// An animal's named actions on its animator (idle, walk, run, jump, attack,
// creep, going to sleep, death...), its voice on the rescue manager's shared
// animal source, the run into the jungle after its release, and the trigger
// that stops the traffic when something tagged "StopTraffic" comes near.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/Event.h"

namespace engine {
class Animator;
class AudioSource;
template <class T>
class Reflector;
}  // namespace engine

enum class Animal_Anmimation {
  Idle = 0,
  Walk = 1,
  Death = 2,
  GoToSleep = 3,
  Rest = 4,
  Run = 5,
  AttackA = 6,
  AttackB = 7,
  GorillaDeathFront = 8,
  GorillaDeathBack = 9,
};

ENGINE_ENUM(Animal_Anmimation, {"Idle", Animal_Anmimation::Idle}, {"Walk", Animal_Anmimation::Walk},
            {"Death", Animal_Anmimation::Death}, {"GoToSleep", Animal_Anmimation::GoToSleep},
            {"Rest", Animal_Anmimation::Rest}, {"Run", Animal_Anmimation::Run}, {"AttackA", Animal_Anmimation::AttackA},
            {"AttackB", Animal_Anmimation::AttackB}, {"GorillaDeathFront", Animal_Anmimation::GorillaDeathFront},
            {"GorillaDeathBack", Animal_Anmimation::GorillaDeathBack});

// The state name of a value ("GoToSleep").
std::string animationName(Animal_Anmimation a);

class AnimalController : public engine::Component {
 public:
  Animal_Anmimation start_Animation = Animal_Anmimation::Idle;
  Animal_Anmimation death_animation = Animal_Anmimation::GoToSleep;
  engine::Ref<engine::Animator> m_animator;
  engine::Ref<engine::AudioSource> ad_Animal;
  engine::AudioClipPtr attackSound, deathSound, runsound;
  engine::Event<> OnStopTrigger;

  void PlayAnimationByName(std::string name);
  void PlayDead();
  void PlayJump();
  void PlayAttack();
  void PlayIdle();
  void RunToJungle(float speed);
  void CompleteWithDelay(float t);

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<AnimalController>& r);

 private:
  void voice(const engine::AudioClipPtr& clip);
  engine::Routine runToJungle(float speed);
  engine::Routine completeAfter(float t);
};
