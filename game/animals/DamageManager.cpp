/*
 * Takes hits, lowers hp and carries out what follows when it runs out. A hit records its details
 * and reports whether the animal is down, but the death itself is raised by the next update,
 * through DeadAnimal and On_Death. Replacing the animal with a body is a separate step, Dead,
 * which poses the copy, removes the animal and passes on the score. The animals share one health
 * bar through barOwner_, and reach the level and interface through pointers that may be null.
 */
#include "game/animals/DamageManager.h"

#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/kits/RifleScore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/animals/AnimalRescueLink.h"

AnimalRescueHost* AnimalRescueHost::current = nullptr;
AnimalRescueUi* AnimalRescueUi::current = nullptr;

namespace {
constexpr const char* kTooBig = "Animal is too Big Take one more Shot";
constexpr const char* kNextAnimal = "Nice Shot Shoot other one now";
constexpr float kRemoveAfter = 1.f;  // s an animal replaced by its ragdoll lingers, switched off

// Null both when there is no host and when the host has no level running, so callers need one
// test.
AnimalRescueLevel* runningLevel() {
  return AnimalRescueHost::current ? AnimalRescueHost::current->currentRescueLevel() : nullptr;
}

// Calls the operation `name` (no arguments) on every component of `go` that offers one.
// (A receiver may add components, so the calls are gathered first.)
void sendMessage(engine::GameObject& go, const std::string& name) {
  std::vector<std::pair<engine::Component*, const engine::MethodInfo*>> calls;
  for (auto& c : go.components())
    if (const engine::TypeInfo* info = c->typeInfo())
      for (const engine::MethodInfo& m : info->methods)
        if (m.name == name && m.arity == 0) calls.emplace_back(c.get(), &m);
  for (auto& [component, method] : calls) method->call(component, {});
}

// Gives `dest` the world pose of `source`, part by part (by name), handing
// over each part's effects child "FX"; the struck part gets the close-up and
// the dart's push.
void copyPose(engine::Transform& source, engine::Transform& dest, const DamageManager& dm) {
  // The parent is placed before its children, because moving it afterwards would carry them out of
  // their world poses.
  dest.setPositionAndRotation(source.position(), source.rotation());
  for (size_t i = 0; i < dest.childCount(); ++i) {
    engine::Transform* d = dest.child(i);
    engine::Transform* s = source.find(d->gameObject().name);
    // A part without a namesake in the source keeps the pose it has in the body, and its own
    // children are skipped too.
    if (!s) continue;
    // The effects are moved, not copied, so they stay with the body when the animal is destroyed.
    if (engine::Transform* fx = s->find("FX")) fx->setParent(d, true);
    copyPose(*s, *d, dm);
  }
  // The struck object belongs to the animal, so its counterpart in the body is recognised by name.
  if (dm.hitobject && dest.gameObject().name == dm.hitobject->name) {
    if (auto* cam = engine::Runtime::current().findObjectOfType<engine::ActionCamera>())
      cam->LookAt(&dest.gameObject());
    if (auto* body = dest.gameObject().getComponent<engine::Rigidbody>())
      body->addForce(dm.hitvelocity, engine::ForceMode::Impulse);
  }
}
}  // namespace

DamageManager* DamageManager::barOwner_ = nullptr;

// The hp set at the start counts as a full bar; later changes to hp are measured against it.
void DamageManager::start() { max_animalHealth = static_cast<float>(hp); }

void DamageManager::onDestroy() {
  // Releases the shared bar, so the static pointer does not outlive the animal and the others may
  // write the bar again.
  if (barOwner_ == this) barOwner_ = nullptr;
}

void DamageManager::update() {
  // Tested before the bar's early return, so an animal that does not own the bar still dies.
  if (hp <= 0 && !is_dead) DeadAnimal();
  if (barOwner_ && barOwner_ != this) return;
  if (AnimalRescueUi::current)
    if (engine::Image* bar = AnimalRescueUi::current->animalHealth())
      bar->setFillAmount(max_animalHealth > 0 ? static_cast<float>(hp) / max_animalHealth : 0.f);
}

bool DamageManager::ApplyDamage(int damage, glm::vec3 velosity, engine::GameObject* hit, float distance) {
  if (hp <= 0) return true;
  return this->hit(damage, velosity, hit, distance);
}

bool DamageManager::ApplyDamage(int damage, glm::vec3 velosity, engine::GameObject* hit, float distance, int suffix) {
  // An animal already down reports true without another sound, message or loss of hp, and keeps
  // its earlier suffix.
  if (hp <= 0) return true;
  deadsuffix = suffix;
  return this->hit(damage, velosity, hit, distance);
}

bool DamageManager::hit(int damage, glm::vec3 velocity, engine::GameObject* part, float distance) {
  // Velocity and part are stored before OnHit is sent, so its receivers can read them; hp and
  // distancedamage still hold their old values at that point.
  hitvelocity = velocity;
  hitobject = part;
  sendMessage(gameObject(), "OnHit");
  distancedamage = distance;
  hp -= damage;
  barOwner_ = this;
  if (AnimalRescueHost::current)
    if (engine::AudioSource* src = AnimalRescueHost::current->animalHit_Ad()) src->Play();
  // With hp 100 and darts of 60, the first leaves 40, shows the message and returns false; the
  // second leaves -20 and returns true.
  if (hp <= 0) return true;
  if (AnimalRescueUi::current) AnimalRescueUi::current->ShowMsg(kTooBig);
  return false;
}

void DamageManager::DeadAnimal() {
  if (!On_Death.empty()) {
    // The count drops before the event is raised, because SendSleepMsg reads it: for the last
    // animal it goes from 1 to 0 and the sleep sequence can start. With nothing bound to On_Death
    // the count is left alone.
    if (AnimalRescueLevel* level = runningLevel()) level->setAnimalCount(level->animalCount() - 1);
    On_Death.invoke();
  }
  is_dead = true;
}

void DamageManager::SendSleepMsg(float t) {
  AnimalRescueLevel* level = runningLevel();
  if (!level) return;
  if (level->animalCount() != 0) {
    if (AnimalRescueUi::current) AnimalRescueUi::current->ShowMsg(kNextAnimal);
    return;
  }
  startRoutine(sleepAfter(t));
}

engine::Routine DamageManager::sleepAfter(float t) {
  co_await engine::wait(t);
  // The level is fetched again, since the one seen before the wait may have ended.
  if (AnimalRescueLevel* level = runningLevel()) {
    level->setAnimalSleep(true);
    level->CallOnSleepEvent();
  }
}

void DamageManager::Dead(int suffix) {
  if (!deadbody.empty()) {
    // One generator with a fixed seed serves all animals, so the order of picks repeats from run
    // to run.
    static std::minstd_rand pick(24);
    const engine::TemplateRef& body = deadbody[pick() % deadbody.size()];
    if (engine::GameObject* copy = engine::instantiate(body, transform().position(), transform().rotation())) {
      // The pose is copied while the animal is still active and whole; it is switched off and
      // removed below.
      copyPose(transform(), copy->transform(), *this);
      engine::Runtime::current().destroy(copy, DeadBodyLifeTime);
    }
  }
  // Runs with or without a body, so an empty deadbody list makes the animal simply vanish and
  // still score.
  engine::Runtime::current().destroy(&gameObject(), kRemoveAfter);
  gameObject().setActive(false);
  if (!IsPlayer) AfterDead(suffix);
}

// Scores with the distance of the last counted hit; without a score display nothing happens.
void DamageManager::AfterDead(int suffix) {
  if (auto* score = engine::Runtime::current().findObjectOfType<engine::RifleScore>())
    score->AddScore(GiveScore, distancedamage, suffix);
}

void DamageManager::reflect(engine::Reflector<DamageManager>& r) {
  r.field("deadbody", &DamageManager::deadbody)
      .field("DeadBodyLifeTime", &DamageManager::DeadBodyLifeTime)
      .field("hitsound", &DamageManager::hitsound)
      .field("hp", &DamageManager::hp)
      .field("GiveScore", &DamageManager::GiveScore)
      .field("distancedamage", &DamageManager::distancedamage)
      .field("IsPlayer", &DamageManager::IsPlayer)
      .field("deadsuffix", &DamageManager::deadsuffix)
      .field("hitvelocity", &DamageManager::hitvelocity)
      .field("hitobject", &DamageManager::hitobject)
      .field("hitpoint", &DamageManager::hitpoint)
      .field("is_dead", &DamageManager::is_dead)
      .field("max_animalHealth", &DamageManager::max_animalHealth)
      .field("On_Death", &DamageManager::On_Death)
      .method("AfterDead", &DamageManager::AfterDead)
      .method("SendSleepMsg", &DamageManager::SendSleepMsg)
      .method("Dead", &DamageManager::Dead);
}
REGISTER_COMPONENT(DamageManager)
