/*
 * Records motion into three parallel lists, oldest sample first, and puts a body back to a chosen
 * entry. The update methods append one sample per frame and trim from the front once the limit is
 * reached; the Draging methods turn a slider value into an index and apply it. The object keepers
 * pause on the shared crash flag and raise their own class's buffer-full flag, which the crash
 * watcher reads. The slider keeper is instead governed by GameGOD::GameOver and by its own
 * isRewinding.
 */
#include "game/missions/RewindKeeper.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/missions/GameGOD.h"
#include "game/missions/MissionRules.h"
#include "game/missions/TruckCollision.h"

namespace {
constexpr int kObjectSamples = 500;
constexpr int kLongObjectSamples = 800;
constexpr int kSliderSamples = 100;
}  // namespace

// ---- every keeper -------------------------------------------------------------------

void RewindKeeper::awake() {
  // A body assigned beforehand is kept; the lookup only fills an empty reference.
  if (!body) body = get<engine::Rigidbody>();
}

// The three lists must stay the same length, since one index reads them all. That is why a zero
// velocity is stored when there is no body.
void RewindKeeper::appendSample() {
  engine::Transform& t = body ? body->transform() : transform();
  positions.push_back(t.position());
  eulerAngles.push_back(t.eulerAngles());
  velocities.push_back(body ? body->velocity() : glm::vec3(0));
}

void RewindKeeper::dropOldestSample() {
  if (positions.empty()) return;
  // Erasing the front shifts the remaining entries down, so every held sample's index falls by
  // one.
  positions.erase(positions.begin());
  eulerAngles.erase(eulerAngles.begin());
  velocities.erase(velocities.begin());
}

void RewindKeeper::applySample(int index) {
  // Index 0 is refused along with values out of range, so a slider at its very start leaves the
  // body where it is.
  if (index <= 0 || index >= samplesHeld()) return;
  engine::Transform& t = body ? body->transform() : transform();
  t.setPosition(positions[index]);
  t.setEulerAngles(eulerAngles[index]);
  // The velocity is restored too, so that the body carries on with the motion it had at that
  // sample.
  if (body) body->setVelocity(velocities[index]);
}

void RewindKeeper::reflect(engine::Reflector<RewindKeeper>& r) {
  r.field("body", &RewindKeeper::body)
      .field("indexVal", &RewindKeeper::indexVal)
      .field("isRewinding", &RewindKeeper::isRewinding)
      .field("listLimit", &RewindKeeper::listLimit);
}

// ---- the object keepers ---------------------------------------------------------------

template <class Self>
void ObjectTimeKeeper<Self>::start() {
  const int position = engine::SceneManager::get().activeBuildIndex();
  listLimit = missionrules::keepsLongRewind(position) ? kLongObjectSamples : kObjectSamples;
  indexVal = 0;
  IndexIcrementBool = false;
}

template <class Self>
void ObjectTimeKeeper<Self>::update() {
  if (TruckCollision::VehicleDropBool) return;  // recording stops at the crash
  isRewinding = false;
  appendSample();
  if (indexVal < listLimit) ++indexVal;
  // At a limit of 500, the 500th frame sets the flag and the 501st starts dropping one sample a
  // frame. The trim is a loop because RewindPlayClick zeroes indexVal without emptying the lists,
  // so more than one surplus sample can be waiting when the count fills again.
  if (indexVal >= listLimit) {
    IndexIcrementBool = true;
    while (samplesHeld() > listLimit) dropOldestSample();
  }
}

template <class Self>
void ObjectTimeKeeper<Self>::Draging(float sliderValue) {
  const int held = samplesHeld();
  if (held == 0) return;
  int index = static_cast<int>(std::floor(sliderValue));
  // Values past the end settle on the newest sample: with 500 held, 700 becomes 499.
  if (index >= held) index = held - 1;
  applySample(index);
}

template <class Self>
void ObjectTimeKeeper<Self>::reflect(engine::Reflector<Self>& r) {
  r.template base<RewindKeeper>()
      .method("Draging", static_cast<void (Self::*)(float)>(&Self::Draging))
      .method("RewindPlayClick", static_cast<void (Self::*)()>(&Self::RewindPlayClick));
}

// The template's members are defined in this .cpp, so each keeper class needs an explicit
// instantiation here for other files to link against it.
template class ObjectTimeKeeper<RewindObjectsTimeKeeper>;
template class ObjectTimeKeeper<Car2RewindObjectsTimeKeeper>;
REGISTER_COMPONENT(RewindObjectsTimeKeeper)
REGISTER_COMPONENT(Car2RewindObjectsTimeKeeper)
ENGINE_RESET_STATIC(RewindObjectsTimeKeeper::IndexIcrementBool = false);
ENGINE_RESET_STATIC(Car2RewindObjectsTimeKeeper::IndexIcrementBool = false);

// ---- the slider keeper -------------------------------------------------------------------

TimeKeeper::TimeKeeper() { listLimit = kSliderSamples; }

void TimeKeeper::update() {
  engine::Log::info(std::to_string(indexVal));
  if (GameGOD::GameOver) {
    if (body) body->constraints = engine::RigidbodyConstraints::FreezeAll;
    return;
  }
  // Written every frame while the game runs, so constraints set on this body elsewhere do not
  // last.
  if (body) body->constraints = engine::RigidbodyConstraints::None;
  // Draging sets this and nothing in the class clears it, so the samples stay fixed under the
  // slider while it is dragged.
  if (isRewinding) return;
  appendSample();
  if (indexVal < listLimit) ++indexVal;
  while (samplesHeld() > listLimit) dropOldestSample();
}

void TimeKeeper::Draging() {
  if (!slider) return;
  indexVal = static_cast<int>(std::floor(slider->value()));
  isRewinding = true;
  applySample(indexVal);
}

void TimeKeeper::reflect(engine::Reflector<TimeKeeper>& r) {
  r.base<RewindKeeper>().field("slider", &TimeKeeper::slider).method("Draging", &TimeKeeper::Draging);
}
REGISTER_COMPONENT(TimeKeeper)
