/*
 * Records the stunt car's run, shows the stored best beside it, or plays that best back through
 * the car. begin() must come first: it loads the best run and decides between a normal run and a
 * replay. fixedUpdate() then appends what the last step did, feeds stored inputs if replaying, and
 * moves the ghost car, all by one step counter. finish() ends the count and either compares the
 * replay or saves a faster run. The ghoststore functions turn a run into bytes and keep one row
 * per course in SQLite.
 */
#include "game/stunt/StuntGhost.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/LocalRecords.h"
#include "engine/vehicle/VehicleController.h"

// Static so that the request made in Replay() outlives the scene reload and reaches begin() on the
// new object.
bool StuntGhost::replayNext = false;
ENGINE_RESET_STATIC(StuntGhost::replayNext = false);

// ---- the stored form -------------------------------------------------------------------
// "SGH1", the finish step and the sample count as 32-bit numbers, then per
// sample: throttle, brake, steer (floats, exactly as applied), the handbrake
// and the hold (bits of a byte), the position (floats) and the rotation (four
// 16-bit fractions).

namespace ghoststore {
namespace {
constexpr char kMagic[4] = {'S', 'G', 'H', '1'};
constexpr size_t kHeader = 12;
// 33 bytes a sample: at 50 steps a second, a one-minute run has about 3000 samples and takes some
// 99 KB.
constexpr size_t kSample = 3 * 4 + 1 + 3 * 4 + 4 * 2;
constexpr size_t kMaxSamples = 50 * 60 * 10;  // ten minutes of physics steps

template <class T>
void put(std::string& out, T v) {
  // Values go out one by one in the machine's own byte order, so no struct padding gets into the
  // record.
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
T take(const unsigned char*& p) {
  T v;
  // The single flag byte leaves the floats after it unaligned, so they are copied out and not read
  // through a cast pointer.
  std::memcpy(&v, p, sizeof v);
  p += sizeof v;
  return v;
}
// The clamp keeps rounding from overflowing 16 bits. 1 becomes 32767; 0.5 becomes 16383 and reads
// back as about 0.49998.
int16_t packUnit(float f) { return static_cast<int16_t>(glm::clamp(f, -1.f, 1.f) * 32767.f); }
float unpackUnit(int16_t v) { return static_cast<float>(v) / 32767.f; }

bool ensureTable() {
  // Harmless to repeat, so load, save and forget can be called in any order.
  return engine::LocalRecords::exec(
      "CREATE TABLE IF NOT EXISTS stunt_ghosts (course INTEGER PRIMARY KEY, run BLOB NOT NULL) STRICT");
}
}  // namespace

std::string encode(const GhostRun& run) {
  std::string out(kMagic, 4);
  put<uint32_t>(out, static_cast<uint32_t>(run.finishStep));
  put<uint32_t>(out, static_cast<uint32_t>(run.samples.size()));
  for (const GhostSample& s : run.samples) {
    put(out, s.throttle);
    put(out, s.brake);
    put(out, s.steer);
    // Handbrake is 1 and hold is 2, so a car with both stores 3.
    put<uint8_t>(out, static_cast<uint8_t>((s.handbrake ? 1 : 0) | (s.held ? 2 : 0)));
    put(out, s.position.x);
    put(out, s.position.y);
    put(out, s.position.z);
    const glm::quat q = glm::normalize(s.rotation);
    put(out, packUnit(q.x));
    put(out, packUnit(q.y));
    put(out, packUnit(q.z));
    put(out, packUnit(q.w));
  }
  return out;
}

bool decode(const void* data, size_t size, GhostRun& out, std::string& why) {
  out = {};
  const auto* p = static_cast<const unsigned char*>(data);
  // The size is tested before the first bytes are read, so a short or null blob is refused without
  // being touched.
  if (!p || size < kHeader || std::memcmp(p, kMagic, 4) != 0) {
    why = "not a ghost record";
    return false;
  }
  p += 4;
  const uint32_t finish = take<uint32_t>(p);
  const uint32_t count = take<uint32_t>(p);
  // The count is bounded before it sizes the vector, and the blob must fit it to the byte. A
  // finish may exceed the count by one, because each step is sampled on the next: three calls give
  // finish step 3 and two samples.
  if (count == 0 || count > kMaxSamples || size != kHeader + count * kSample || finish > count + 1) {
    why = "its length does not match its header";
    return false;
  }
  out.finishStep = static_cast<int>(finish);
  out.samples.resize(count);
  for (GhostSample& s : out.samples) {
    s.throttle = take<float>(p);
    s.brake = take<float>(p);
    s.steer = take<float>(p);
    const uint8_t flags = take<uint8_t>(p);
    s.handbrake = (flags & 1) != 0;
    s.held = (flags & 2) != 0;
    s.position.x = take<float>(p);
    s.position.y = take<float>(p);
    s.position.z = take<float>(p);
    s.rotation.x = unpackUnit(take<int16_t>(p));
    s.rotation.y = unpackUnit(take<int16_t>(p));
    s.rotation.z = unpackUnit(take<int16_t>(p));
    s.rotation.w = unpackUnit(take<int16_t>(p));
    const bool finite = std::isfinite(s.throttle) && std::isfinite(s.brake) && std::isfinite(s.steer) &&
                        std::isfinite(s.position.x) && std::isfinite(s.position.y) && std::isfinite(s.position.z);
    // A packed unit rotation reads back with a length close to 1. Anything under 0.5 is damage,
    // and normalising a zero length would divide by zero.
    const float len = glm::length(glm::vec4(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w));
    if (!finite || len < 0.5f) {
      why = "it holds impossible values";
      // Drops the samples read so far, so a failed decode leaves an empty run.
      out = {};
      return false;
    }
    s.rotation = glm::normalize(s.rotation);
  }
  return true;
}

bool load(int course, GhostRun& out) {
  out = {};
  if (!ensureTable()) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(engine::LocalRecords::db(), "SELECT run FROM stunt_ghosts WHERE course = ?1", -1, &st,
                         nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_int(st, 1, course);
  bool ok = false;
  if (sqlite3_step(st) == SQLITE_ROW) {
    std::string why;
    // Decoded before the statement is finalized, because SQLite's blob pointer is not valid after
    // that.
    ok = decode(sqlite3_column_blob(st, 0), static_cast<size_t>(sqlite3_column_bytes(st, 0)), out, why);
    if (!ok) engine::Log::info("The best run of stunt course " + std::to_string(course + 1) + " is left out: " + why);
  }
  sqlite3_finalize(st);
  return ok;
}

bool save(int course, const GhostRun& run) {
  if (!ensureTable()) return false;
  const std::string bytes = encode(run);
  sqlite3_stmt* st = nullptr;
  // Replaces whatever the course had without comparing; finish() decides whether the run is
  // better.
  if (sqlite3_prepare_v2(engine::LocalRecords::db(),
                         "INSERT INTO stunt_ghosts (course, run) VALUES (?1, ?2) "
                         "ON CONFLICT(course) DO UPDATE SET run = excluded.run",
                         -1, &st, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_int(st, 1, course);
  sqlite3_bind_blob(st, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (!ok) engine::Log::info("The best run of stunt course " + std::to_string(course + 1) + " could not be kept");
  return ok;
}

void forget(int course) {
  if (!ensureTable()) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(engine::LocalRecords::db(), "DELETE FROM stunt_ghosts WHERE course = ?1", -1, &st, nullptr) !=
      SQLITE_OK)
    return;
  sqlite3_bind_int(st, 1, course);
  // A course without a row deletes nothing, and that is no error.
  sqlite3_step(st);
  sqlite3_finalize(st);
}

}  // namespace ghoststore

// ---- the ghost -------------------------------------------------------------------------

void StuntGhost::begin(int course, engine::GameObject* car) {
  course_ = course;
  step_ = 0;
  done_ = false;
  car_ = car;
  controller_ = car ? car->getComponent<engine::VehicleController>() : nullptr;
  run_ = {};
  // The result can be ignored: a failed load leaves best_ empty, which hasBest() then reports.
  ghoststore::load(course, best_);
  replaying_ = replayNext && hasBest();
  // Cleared even if no replay could start, so the next restart is a normal run.
  replayNext = false;
  if (replaying_ && controller_) controller_->controllable = false;
  if (ReplayBadge) ReplayBadge->setActive(replaying_);
  // While a replay plays the stunt car itself drives the best run.
  if (GhostCar) GhostCar->setActive(hasBest() && !replaying_);
  placeGhost(0);
}

void StuntGhost::placeGhost(int index) {
  if (!GhostCar || !GhostCar->activeSelf() || best_.samples.empty()) return;
  // Past the end the ghost rests on its last pose: with 100 samples, step 150 shows index 99.
  const size_t i = static_cast<size_t>(std::min<int>(index, static_cast<int>(best_.samples.size()) - 1));
  GhostCar->transform().setPositionAndRotation(best_.samples[i].position, best_.samples[i].rotation);
}

void StuntGhost::fixedUpdate() {
  engine::VehicleController* c = controller_.get();
  if (!car_ || !c || done_) return;
  engine::Rigidbody* rb = car_->getComponent<engine::Rigidbody>();
  // What the car did in the step before this one.
  if (step_ > 0) {
    GhostSample s;
    s.throttle = c->throttle();
    s.brake = c->brake();
    s.steer = c->steer();
    s.handbrake = c->handbrake();
    // heldNow_ was read at the end of the previous call, so it belongs to the same step as these
    // inputs.
    s.held = heldNow_;
    s.position = car_->transform().position();
    s.rotation = car_->transform().rotation();
    run_.samples.push_back(s);
  }
  if (replaying_) {
    // Sample i was noted one call after step i, so it holds what step i applied and is fed in at
    // that same step.
    const size_t i = static_cast<size_t>(step_);
    if (i < best_.samples.size()) {
      const GhostSample& s = best_.samples[i];
      // During a replay this decides the hold, as the manager's StopCar() and MoveOnCar() return
      // early.
      if (rb && rb->isKinematic() != s.held) rb->setKinematic(s.held);
      c->setInputs(s.throttle, s.brake, s.steer, s.handbrake);
    } else {
      // With the recorded inputs used up, the car is held on full brake and handbrake.
      c->setInputs(0, 1, 0, true);
    }
  }
  // Read after the replay has set it, so it describes the step about to run.
  heldNow_ = rb && rb->isKinematic();
  placeGhost(step_);
  ++step_;
}

void StuntGhost::finish() {
  // Later calls in the same run do nothing, and done_ also stops fixedUpdate() from recording
  // further.
  if (done_ || !car_) return;
  done_ = true;
  run_.finishStep = step_;
  const std::string course = std::to_string(course_ + 1);
  if (replaying_) {
    // A replay is compared with its record and then returns, so it is not saved as a new best.
    if (step_ == best_.finishStep)
      engine::Log::info("The replay of stunt course " + course + " finished at step " + std::to_string(step_) +
                        ", as recorded");
    else
      engine::Log::error("The replay of stunt course " + course + " finished at step " + std::to_string(step_) +
                         ", recorded at " + std::to_string(best_.finishStep));
    return;
  }
  if (run_.samples.empty()) return;
  // Strictly fewer steps are needed; a tie keeps the older run.
  if (!hasBest() || run_.finishStep < best_.finishStep) {
    if (ghoststore::save(course_, run_))
      engine::Log::info("A new best run of stunt course " + course + ": " + std::to_string(run_.finishStep) + " steps");
  }
}

void StuntGhost::Replay() {
  // Loaded again because finish() writes a new best to the database without updating best_.
  if (!ghoststore::load(course_, best_)) {
    engine::Log::info("There is no best run of this stunt course to replay yet");
    return;
  }
  replayNext = true;
  // Replay may be asked for while the game is paused or slowed.
  engine::Time::setTimeScale(1);
  auto& scenes = engine::SceneManager::get();
  if (scenes.activeBuildIndex() >= 0) scenes.loadScene(scenes.activeBuildIndex());
}

void StuntGhost::reflect(engine::Reflector<StuntGhost>& r) {
  r.field("GhostCar", &StuntGhost::GhostCar)
      .field("ReplayBadge", &StuntGhost::ReplayBadge)
      .method("Replay", &StuntGhost::Replay);
}
REGISTER_COMPONENT(StuntGhost)
