#pragma once
// The tranquiliser damage of one animal: counts the dart hits, keeps the
// shared health bar, tells the player when another dart is needed, and when
// its health is gone raises On_Death once (taking the animal off the running
// level's count). SendSleepMsg, usually bound to On_Death, either asks for
// the next animal or, after the last one, starts the level's sleep sequence.
//
// Dead(suffix) swaps the animal for one of its ragdoll bodies, posed as the
// animal stood, and hands the score to the rifle kit's score display.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/kits/Rifle.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
template <class T>
class Reflector;
}

class DamageManager : public engine::Component, public engine::Damageable {
 public:
  std::vector<engine::TemplateRef> deadbody;
  float DeadBodyLifeTime = 60;
  std::vector<engine::AudioClipPtr> hitsound;
  int hp = 100;
  int GiveScore = 10;
  float distancedamage = 0;
  bool IsPlayer = false;
  int deadsuffix = 0;
  glm::vec3 hitvelocity{0};
  engine::Ref<engine::GameObject> hitobject;
  glm::vec3 hitpoint{0};
  bool is_dead = false;
  float max_animalHealth = 0;
  engine::Event<> On_Death;

  // In slot order.
  virtual void AfterDead(int suffix);
  // A dart hit; true when the animal's health is at or below zero after it.
  bool ApplyDamage(int damage, glm::vec3 velosity, engine::GameObject* hit, float distance) override;
  virtual bool ApplyDamage(int damage, glm::vec3 velosity, engine::GameObject* hit, float distance, int suffix);

  void SendSleepMsg(float t);
  void Dead(int suffix);

  void start() override;
  void update() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<DamageManager>& r);

 private:
  // The animal the last dart struck owns the shared health bar (before any
  // hit, every animal writes it).
  static DamageManager* barOwner_;
  bool hit(int damage, glm::vec3 velocity, engine::GameObject* part, float distance);
  void DeadAnimal();
  engine::Routine sleepAfter(float t);
};
