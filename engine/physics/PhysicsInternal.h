#pragma once
// The Bullet side of the physics world: one record per registered collider,
// body, wheel and joint, and the world that steps them. Private to
// engine/physics.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class Rigidbody;
class WheelCollider;
class Joint;
}  // namespace engine

namespace engine::physics {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const glm::vec3& p, const glm::quat& q) { return btTransform(toBt(q), toBt(p)); }

// A position and rotation in some frame (no scale).
struct Pose {
  glm::vec3 p{0.f};
  glm::quat q{1.f, 0.f, 0.f, 0.f};
  bool operator==(const Pose& o) const { return p == o.p && q == o.q; }
  bool operator!=(const Pose& o) const { return !(*this == o); }
};

enum class Kind : uint8_t { Static, Kinematic, Dynamic };

struct BodyRec;
struct ColliderRec;
struct WheelRec;
struct JointRec;

// What a Bullet collision object stands for (its user pointer).
struct Proxy {
  BodyRec* body = nullptr;        // owning body; null for static colliders
  ColliderRec* single = nullptr;  // the one collider it is, or null for a body's compound
  bool trigger = false;
  Kind kind = Kind::Static;
  ColliderRec* colliderAt(int childIndex) const;
};

inline Proxy* proxyOf(const btCollisionObject* o) { return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr; }

// A collider's Bullet shape and the mesh data it may point into (which outlive it).
struct ShapeBuild {
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btTriangleInfoMap> edges;  // smooths contacts across a mesh's inner edges
  std::unique_ptr<btCollisionShape> shape;
};

struct ColliderRec {
  Collider* collider = nullptr;
  GameObject* go = nullptr;
  uint32_t serial = 0;
  bool dead = false;
  bool placed = false;
  BodyRec* body = nullptr;    // owner; null while static
  bool onBodyObject = false;  // on the owner's own object
  GameObject* parentSeen = nullptr;
  // Settings the shape was made from.
  std::array<float, 6> key{};
  glm::vec3 center{0.f};
  glm::vec3 scale{1.f};
  bool trigger = false;
  int layer = 0;
  float friction = 0;
  float bounciness = 0;
  int refreshCount = 0;

  ShapeBuild shape;
  std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
  Proxy proxy;
  Pose rel;                    // in the owner's object frame (metres, no scale)
  Pose world;                  // last world placement of its own object
  btTransform local;           // in the owner's centre-of-mass frame
  int child = -1;              // index in the owner's compound
  uint64_t syncedVersion = 0;  // its transform's version at the last sync (0: never)
  uint64_t scaleVersion = 0;   // its transform's version when `scale` was last found current
  // The raw bytes of the collider's shape settings when they were last found
  // to match the shape: the same bytes compare the same, so the check is skipped.
  const unsigned char* baseBytes = nullptr;  // isTrigger through layer (null: no fast check)
  const unsigned char* keyBytes = nullptr;   // the shape key's fields, 4 or 12 bytes
  int keySize = 0;
  bool bytesLooked = false;
  bool bytesSeen = false;  // seen* hold (cleared when the shape is made again)
  int seenRefresh = 0;
  unsigned char seenBase[20]{};
  unsigned char seenKey[12]{};
};

class WheelRaycaster;

struct BodyRec {
  Rigidbody* rb = nullptr;
  GameObject* go = nullptr;
  uint32_t serial = 0;
  bool dead = false;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  Proxy proxy;
  std::vector<ColliderRec*> solids;    // by serial
  std::vector<ColliderRec*> triggers;  // by serial
  std::vector<ColliderRec*> children;  // compound child index -> collider
  std::vector<ShapeBuild> retired;     // shapes still referenced until the next rebuild
  std::vector<WheelRec*> wheels;       // by serial
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  bool vehicleInWorld = false;  // the wheels work (a dynamic body in the world)
  bool wheelsDirty = false;
  bool shapeDirty = true;
  bool inWorld = false;

  // Settings as applied to Bullet.
  bool applied = false;
  float mass = 0, drag = 0, angularDrag = 0;
  bool useGravity = true, kinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  glm::vec3 comSetting{0.f};
  bool autoCom = true;
  float friction = -1, bounciness = -1;
  glm::vec3 com{0.f};  // centre of mass in the object frame (metres)
  glm::vec3 scale{1.f};
  uint32_t frameVersion = 0;  // bumps when the centre of mass moves (joints re-anchor)

  // Transform tracking.
  glm::vec3 lastLocalPos{0.f};
  glm::quat lastLocalRot{1.f, 0.f, 0.f, 0.f};
  GameObject* lastParent = nullptr;
  Pose lastWorld;              // object pose last synced
  bool teleport = false;       // the next sync places a kinematic body without sweeping
  uint64_t syncedVersion = 0;  // the object's transform version at the last sync (0: never)
  uint64_t scaleVersion = 0;   // the object's transform version when `scale` was last found current
  btVector3 preLinear{0, 0, 0}, preAngular{0, 0, 0};
  bool wasActive = false;

  Kind kind() const { return kinematic ? Kind::Kinematic : Kind::Dynamic; }
};

struct WheelRec {
  WheelCollider* wheel = nullptr;
  GameObject* go = nullptr;
  uint32_t serial = 0;
  bool dead = false;
  BodyRec* body = nullptr;
  int index = -1;
  GameObject* parentSeen = nullptr;
  // Read-outs of the last step.
  bool grounded = false;
  bool posed = false;  // pose is up to date
  float rpm = 0;
  glm::vec3 point{0.f}, normal{0.f};
  float force = 0, compression = 0;
  ColliderRec* ground = nullptr;
  Pose pose;
  // Filled by the ray of the last step.
  ColliderRec* rayHit = nullptr;
};

struct JointRec {
  Joint* joint = nullptr;
  GameObject* go = nullptr;
  uint32_t serial = 0;
  bool dead = false;
  std::unique_ptr<btTypedConstraint> c;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
  // What it was made from.
  Handle connected;
  bool worldConnected = false;
  glm::vec3 anchor{0.f}, connectedAnchor{0.f}, axis{0.f};
  bool enableCollision = false;
  bool everMade = false;
  uint32_t versionA = 0, versionB = 0;
  float breakForce = 0;
  // Last tunables pushed (to wake the bodies on a change).
  std::array<float, 6> tune{};
};

// A touching pair of colliders, first by serial.
struct Pair {
  ColliderRec* a = nullptr;
  ColliderRec* b = nullptr;
  bool trigger = false;
  bool live = true;
  bool resting = false;           // a contact of sleeping (or static) sides only: no stays, no contacts
  uint32_t first = 0, count = 0;  // its contacts in the contact buffer
};

enum class Event : uint8_t { Enter, Stay, Exit };

// Pair key -> index, open addressing; clear() is O(1), so the map is rebuilt
// every step without allocating.
class PairMap {
 public:
  void clear() {
    size_ = 0;
    if (++stamp_ == 0) {
      std::fill(stamps_.begin(), stamps_.end(), 0u);
      stamp_ = 1;
    }
  }
  // The value stored for key, or value newly stored; second tells which.
  std::pair<uint32_t, bool> tryEmplace(uint64_t key, uint32_t value) {
    if ((size_ + 1) * 2 > keys_.size()) grow();
    for (size_t i = slot(key);; i = (i + 1) & mask_) {
      if (stamps_[i] != stamp_) {
        stamps_[i] = stamp_;
        keys_[i] = key;
        values_[i] = value;
        ++size_;
        return {value, true};
      }
      if (keys_[i] == key) return {values_[i], false};
    }
  }
  const uint32_t* find(uint64_t key) const {
    if (size_ == 0) return nullptr;
    for (size_t i = slot(key);; i = (i + 1) & mask_) {
      if (stamps_[i] != stamp_) return nullptr;
      if (keys_[i] == key) return &values_[i];
    }
  }
  void swap(PairMap& o) noexcept {
    keys_.swap(o.keys_);
    values_.swap(o.values_);
    stamps_.swap(o.stamps_);
    std::swap(size_, o.size_);
    std::swap(mask_, o.mask_);
    std::swap(stamp_, o.stamp_);
  }

 private:
  size_t slot(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_; }
  void grow() {
    std::vector<uint64_t> keys;
    std::vector<uint32_t> values, stamps;
    keys.swap(keys_);
    values.swap(values_);
    stamps.swap(stamps_);
    const size_t cap = std::max<size_t>(64, keys.size() * 2);
    keys_.assign(cap, 0);
    values_.assign(cap, 0);
    stamps_.assign(cap, 0);
    mask_ = cap - 1;
    const uint32_t old = stamp_;
    stamp_ = 1;
    size_ = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      if (stamps[i] == old) tryEmplace(keys[i], values[i]);
  }
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> values_, stamps_;
  size_t size_ = 0, mask_ = 0;
  uint32_t stamp_ = 1;
};

// What a query's flush read, as it stood once the flush was done. Moves are
// heard of as they happen (the transforms the world mirrors are marked, and
// the first move of each lands on a list); settings are plain fields, so they
// are kept here to compare. While the settings still hold, the next query
// brings in only what moved: the traffic cars' sensors, one car after another
// in a frame, then cost what moved between them, not the whole world.
struct QueryWatch {
  struct Settings {
    const Collider* k;
    const ColliderRec* rec;     // compared field by field when base is null
    const unsigned char* base;  // isTrigger through layer
    const unsigned char* key;   // the shape key's fields
    int keySize;
    int refresh;
    unsigned char seenBase[20];
    unsigned char seenKey[12];
  };
  struct Body {
    const Rigidbody* rb;
    glm::vec3 com;
    RigidbodyConstraints constraints;
    bool kinematic;
    bool autoCom;
  };
  bool valid = false;
  std::vector<Settings> settings;
  std::vector<Body> bodies;
  // The frame and step at which the settings were last compared, for queries
  // that take the settings as of their frame.
  uint64_t checkedFrame = ~0ull;
  int checkedStep = -1;
};

// Which pairs of Bullet objects are tested at all: never two static ones,
// never a body against its own parts, solids only when one side moves freely.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

class World {
 public:
  World();
  ~World();

  // Registration, from the components' onEnable / onDisable.
  void add(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& rb);
  void remove(Rigidbody& rb);
  void add(WheelCollider& w);
  void remove(WheelCollider& w);
  void add(Joint& j);
  void remove(Joint& j);
  void componentDestroying(Component& c);
  void objectDestroying(GameObject& go);

  void step(float dt);
  // Brings Bullet up to date with the scene (before a query or a step). A
  // query with frameSettings takes collider and body settings as they were
  // at the frame's first query (see QueryFilter::frameSettings).
  void flush(bool forQuery, bool frameSettings = false);
  // Something a query's flush does not look at changed (gravity, say): the
  // next query flushes in full.
  void forgetQueryWatch() { watch_.valid = false; }

  bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
               const QueryFilter& filter);
  std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     const QueryFilter& filter);
  uint32_t raycastEach(const Ray* rays, int count, RaycastHit* hits, const QueryFilter& filter, bool untilFirstHit);
  std::vector<Collider*> overlap(btCollisionShape& shape, const btTransform& where, const QueryFilter& filter);
  bool accepts(const ColliderRec* c, const QueryFilter& f) const;

  glm::vec3 gravity{0.f, -9.81f, 0.f};
  int steps = 0;
  float lastDt = 0.02f;

  // Bullet. Its contact and pair pools start at 512 entries instead of 4096:
  // filling the default pools took ~3 ms at every start; a scene with more
  // contacts than that gets the rest from the heap, as Bullet does anyway.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  PairFilter filter;
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dyn{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<WheelRec>> wheels;
  std::vector<std::unique_ptr<JointRec>> joints;
  std::vector<Pair> pairs;  // touching after the last step (those since switched off are not live)
  PairMap pairIndex;

 private:
  // Structure (PhysicsWorld.cpp).
  BodyRec* ownerOf(GameObject& go) const;
  void place(ColliderRec& c, BodyRec* owner);
  void unplace(ColliderRec& c);
  void rebuildBody(BodyRec& b);
  void applyBodySettings(BodyRec& b, bool force);
  void addBodyToWorld(BodyRec& b);
  void removeBodyFromWorld(BodyRec& b);
  void dropBody(BodyRec& b);
  void rebuildVehicle(BodyRec& b);
  void dropVehicle(BodyRec& b);
  void placeWheel(WheelRec& w, BodyRec* owner);
  void syncJoint(JointRec& j);
  void dropJoint(JointRec& j);
  // Before a query only what a query can see is brought up to date (shapes,
  // layers, owners, kinds); the rest waits for the step.
  void applyStructure(bool forQuery);
  // After a query's flush: notes what it read, unless it left work for the next one.
  void watchQueryInputs();
  bool settingsHold() const;
  // Brings in what moved since the last query's flush; false when a move
  // changed more than poses (a new parent, a new scale): then a full flush.
  bool syncMoved();
  void unwatchMoves();
  // One ray against Bullet as it stands (the caller has flushed).
  bool castRay(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
               const QueryFilter& filter);
  void sweepDead();

  // Transforms and wheels (PhysicsSync.cpp).
  Pose relativePose(const GameObject& go, const glm::vec3& point, const BodyRec& b) const;
  void syncIn(bool forQuery);
  void syncBody(BodyRec& b, bool forQuery);
  void syncStatic(ColliderRec& c, bool force);
  void placeBodyTriggers(BodyRec& b);
  void pushWheels(BodyRec& b, float dt);
  void writeBack();
  void readWheels(BodyRec& b, float dt);

 public:
  void poseWheel(BodyRec& b, WheelRec& w);

 private:
  void checkJoints();

  // Messages (PhysicsMessages.cpp).
  void gather();
  void dispatch();
  void exitPairsOf(const ColliderRec& c);
  void deliver(Event e, const Pair& p, bool withContacts);
  bool dying(const GameObject* go) const;

  friend class WheelRaycaster;
  uint32_t nextSerial_ = 1;
  bool structureDirty_ = true;
  QueryWatch watch_;
  std::vector<Transform*> moved_;  // watched transforms that moved since the watch was made
  std::vector<BodyRec*> movedBodies_;
  std::vector<ColliderRec*> movedStatics_;
  bool dispatching_ = false;
  std::vector<Handle> dying_;
  // Scratch of one dispatch.
  std::vector<Pair> cur_;
  PairMap curIndex_;
  std::vector<std::pair<uint32_t, RawContact>> pending_;
  std::vector<RawContact> contacts_;
  std::vector<std::pair<Event, uint32_t>> events_;
  std::vector<Pair> ended_;
};

// The rays of one body's wheels: they skip the body itself and every trigger,
// and note which collider each wheel stands on.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(World& w, BodyRec& b) : world_(w), body_(b) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  World& world_;
  BodyRec& body_;
};

// Bullet's damping for a drag (share of the velocity lost per second) at a step.
float dampingFromDrag(float drag, float dt);

// Lists of records kept in the order the records were made.
template <class Rec>
void insertBySerial(std::vector<Rec*>& list, Rec* r) {
  auto it =
      std::lower_bound(list.begin(), list.end(), r, [](const Rec* x, const Rec* y) { return x->serial < y->serial; });
  list.insert(it, r);
}
template <class Rec>
void eraseFrom(std::vector<Rec*>& list, Rec* r) {
  list.erase(std::remove(list.begin(), list.end(), r), list.end());
}

}  // namespace engine::physics
