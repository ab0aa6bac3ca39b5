/*
 * Builds and reuses the visible side of a level and moves its cars. The spawner turns cells into
 * world positions, draws the board from primitive meshes and keeps hidden cars and obstacles in
 * pools, looked up by object name. SpawnCars fills shown_ by board car number, so a caller can go
 * from a board index to its PuzzleCar. Each car then runs its own states: leave and bump start a
 * straight drive in update, and arrive ends it by hiding the car or by springing back and rolling
 * home. Tweens are tied to the car, its transform or its game object, and ReturnCars stops all
 * three kinds.
 */
#include "game/parkingjam/PuzzleSpawner.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"
#include "game/parkingjam/PuzzleData.h"
#include "game/parkingjam/PuzzleStore.h"

namespace jam {
using engine::Color;
using engine::GameObject;

namespace {

// Skin colours when there is no store: car models 0 and 1; ground, board, lines, obstacles.
const std::vector<Color> kCars = {
    {0.86f, 0.2f, 0.18f, 1}, {0.95f, 0.6f, 0.15f, 1}, {0.2f, 0.45f, 0.85f, 1}, {0.3f, 0.7f, 0.4f, 1}};
const std::vector<Color> kEnvironment = {
    {0.32f, 0.5f, 0.3f, 1}, {0.36f, 0.37f, 0.4f, 1}, {0.92f, 0.92f, 0.88f, 1}, {0.95f, 0.5f, 0.1f, 1}};

Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

GameObject* part(GameObject& parent, const char* name, engine::PrimitiveMesh mesh, glm::vec3 pos, glm::vec3 scale,
                 Color color) {
  GameObject* go = engine::Runtime::current().createObject(name, &parent.transform());
  go->transform().setLocalPosition(pos);
  go->transform().setLocalScale(scale);
  auto* r = go->addComponent<engine::MeshRenderer>();
  r->mesh = mesh;
  r->color = color;
  return go;
}

// Angles are whole degrees about the vertical axis.
glm::quat yaw(int angle) { return glm::angleAxis(glm::radians(static_cast<float>(angle)), glm::vec3(0, 1, 0)); }

}  // namespace

// --- A car driving ----------------------------------------------------------------

void PuzzleCar::leave(glm::vec3 dir, float distance, const GameConfigurations& cfg, std::function<void()> gone) {
  engine::Tween::kill(*this);
  // The drive is measured from where the car stands now: update places it at home_ plus the
  // distance travelled, so errors do not add up from frame to frame.
  home_ = transform().position();
  dir_ = dir;
  distance_ = distance;
  travelled_ = 0;
  speed_ = 0;
  maxSpeed_ = cfg.maxSpeed;
  acceleration_ = cfg.acceleration;
  gone_ = std::move(gone);
  state = State::Leaving;
}

void PuzzleCar::bump(glm::vec3 dir, float distance, const GameConfigurations& cfg) {
  home_ = transform().position();
  dir_ = dir;
  distance_ = distance;
  travelled_ = 0;
  speed_ = 0;
  maxSpeed_ = cfg.maxSpeed;
  acceleration_ = cfg.acceleration;
  // The bounce values are copied into the car here, since arrive uses them later without access to
  // the settings.
  const CollisionData& b = cfg.bounceFor(length);
  ease_ = b.easeFunction;
  bounceSeconds_ = b.duration;
  bounceOffset_ = b.offset;
  state = State::ToBlocker;
}

// Drives only the two straight runs; the bounce and the roll home belong to tweens, and moving the
// car here as well would fight them.
void PuzzleCar::update() {
  if (state != State::Leaving && state != State::ToBlocker) return;
  const float dt = engine::Time::deltaTime();
  // Speed grows before it is used, up to the maximum, and the distance is capped, so a long frame
  // cannot carry the car past its goal. With acceleration 10, maximum 20 and a frame of 0.1 s, the
  // first step is 1 * 0.1 = 0.1 units.
  speed_ = std::min(maxSpeed_, speed_ + acceleration_ * dt);
  travelled_ = std::min(distance_, travelled_ + speed_ * dt);
  transform().setPosition(home_ + dir_ * travelled_);
  if (travelled_ >= distance_) arrive();
}

// Takes a leaving car to its end through arrive, so its callback runs just as after a full drive.
// Bumping cars are left alone.
void PuzzleCar::finishNow() {
  if (state != State::Leaving) return;
  travelled_ = distance_;
  transform().setPosition(home_ + dir_ * distance_);
  arrive();
}

void PuzzleCar::arrive() {
  if (state == State::Leaving) {
    // The car is idle and hidden before the callback runs, and the callback is moved out first, so
    // code it calls sees a finished car and it cannot run twice.
    state = State::Idle;
    gameObject().setActive(false);
    if (auto done = std::move(gone_)) done();
    return;
  }
  // The bounce: spring back from the contact along the settings' ease, then roll home.
  state = State::Bouncing;
  // The spring back goes against the drive direction: with an offset of 0.5 the car moves from the
  // contact to a point 0.5 units nearer home.
  const glm::vec3 contact = transform().position(), back = contact - dir_ * bounceOffset_;
  engine::Tween::value(
      0, 1, bounceSeconds_, static_cast<engine::Ease>(ease_),
      [this, contact, back](float v) { transform().setPosition(contact + (back - contact) * v); }, this)
      .onComplete([this] {
        state = State::Returning;
        // Rolls home at 60 percent of the top speed. With maximum 20 and 6 units to go that is 6 /
        // 12 = 0.5 s; the two lower bounds avoid a division by zero and a roll too short to see.
        const float seconds =
            std::max(0.1f, glm::length(transform().position() - home_) / std::max(1.f, maxSpeed_ * 0.6f));
        engine::Tween::move(transform(), home_, seconds, engine::Ease::OutQuad).onComplete([this] {
          state = State::Idle;
        });
      });
}

REGISTER_COMPONENT(PuzzleCar)

// --- The spawner ------------------------------------------------------------------

void PuzzleSpawner::setSkins(const Product* cars, const Product* environment) {
  // An empty list falls back to the defaults, so carColors_ is not empty afterwards and the modulo
  // in makeCar and paint is valid.
  carColors_ = cars && !cars->colors.empty() ? cars->colors : kCars;
  // Ground, lot, lines and obstacles read entries 0 to 3, so a skin with fewer than four colours
  // is replaced as a whole.
  envColors_ = environment && environment->colors.size() >= 4 ? environment->colors : kEnvironment;
  obstacleColors_.clear();
  if (environment)
    for (const auto& m : environment->obstacleModels) obstacleColors_.emplace_back(m.kind, m.color);
}

GameObject* PuzzleSpawner::root() {
  if (!boardRoot) boardRoot = engine::Runtime::current().createObject("Board");
  return boardRoot.get();
}

// The board's middle is the world origin. On a board 6 cells wide, column 0 lies at (0.5 - 3) =
// -2.5 cells and column 5 at +2.5.
glm::vec3 PuzzleSpawner::cellCentre(glm::vec2 cell) const {
  return {(cell.x + 0.5f - level_.size.x * 0.5f) * cellSize, 0, (cell.y + 0.5f - level_.size.y * 0.5f) * cellSize};
}

// A car's position is its end cell opposite to its facing, so the centre lies (length - 1) / 2
// cells ahead: one whole cell for length 3, half a cell for length 2.
glm::vec3 PuzzleSpawner::carCentre(const MovableObjectData& car) const {
  const glm::vec2 f = glm::vec2(*facing(car.angle));
  return cellCentre(glm::vec2(car.position) + f * (static_cast<float>(car.movableObject.size.y - 1) * 0.5f));
}

std::optional<glm::ivec2> PuzzleSpawner::cellAt(glm::vec3 w) const {
  // Reverses cellCentre. floor matters left of the board: -0.2 becomes -1 and is rejected, while a
  // plain cast would give cell 0.
  const glm::ivec2 c{static_cast<int>(std::floor(w.x / cellSize + level_.size.x * 0.5f)),
                     static_cast<int>(std::floor(w.z / cellSize + level_.size.y * 0.5f))};
  if (c.x < 0 || c.y < 0 || c.x >= level_.size.x || c.y >= level_.size.y) return std::nullopt;
  return c;
}

void PuzzleSpawner::buildBoard(const Level& level) {
  level_ = level;
  // Makes sure there are colours even if no skin was ever set.
  if (carColors_.empty()) setSkins(nullptr, nullptr);
  for (auto& p : boardParts_)
    if (p) engine::Runtime::current().destroy(p.get());
  boardParts_.clear();
  GameObject* r = root();
  const float w = level.size.x * cellSize, d = level.size.y * cellSize;
  // The layers are stacked by height to keep their surfaces apart: with a unit box the ground ends
  // at -0.1, the lot at 0.02, and the lines reach from there to 0.04.
  boardParts_.emplace_back(
      part(*r, "Ground", engine::PrimitiveMesh::Box, {0, -0.6f, 0}, {w + 60, 1, d + 60}, envColors_[0]));
  boardParts_.emplace_back(
      part(*r, "Lot", engine::PrimitiveMesh::Box, {0, -0.08f, 0}, {w + 1, 0.2f, d + 1}, envColors_[1]));
  // Painted bay lines between the cells.
  for (int x = 0; x <= level.size.x; ++x)
    boardParts_.emplace_back(part(*r, "LineX", engine::PrimitiveMesh::Box,
                                  {(x - level.size.x * 0.5f) * cellSize, 0.03f, 0}, {0.08f, 0.02f, d}, envColors_[2]));
  // One line more than there are cells, so both outer edges are drawn too.
  for (int y = 0; y <= level.size.y; ++y)
    boardParts_.emplace_back(part(*r, "LineZ", engine::PrimitiveMesh::Box,
                                  {0, 0.03f, (y - level.size.y * 0.5f) * cellSize}, {w, 0.02f, 0.08f}, envColors_[2]));
}

// Does nothing until a board has been built, since there is no level to draw it from yet.
void PuzzleSpawner::applyEnvironment() {
  if (!boardParts_.empty()) buildBoard(level_);
}

GameObject* PuzzleSpawner::makeCar(int model, int length) {
  // The name is the pool's key, for example "Car 1x3". Only model and length count, so a reused
  // car may still wear old colours, and SpawnCars paints every car it takes.
  const std::string name = "Car " + std::to_string(model) + "x" + std::to_string(length);
  for (size_t i = 0; i < carPool_.size(); ++i)
    if (carPool_[i] && carPool_[i]->gameObject().name == name) {
      GameObject* go = &carPool_[i]->gameObject();
      // Taken out of the pool while in use, so the same object cannot be handed out twice.
      carPool_.erase(carPool_.begin() + static_cast<long>(i));
      return go;
    }
  GameObject* go = engine::Runtime::current().createObject(name, &root()->transform());
  auto* car = go->addComponent<PuzzleCar>();
  car->length = length;
  const Color body = carColors_[static_cast<size_t>(model) % carColors_.size()];
  // The body is a little shorter than its cells, which leaves a gap between cars standing end to
  // end. The front is local +z, where the lights go, matching the direction that yaw turns.
  const float len = length * cellSize - 0.35f, wide = cellSize * 0.72f;
  part(*go, "Body", engine::PrimitiveMesh::Box, {0, 0.55f, 0}, {wide, 0.7f, len}, body);
  part(*go, "Cabin", engine::PrimitiveMesh::Box, {0, 1.15f, -len * 0.08f}, {wide * 0.86f, 0.55f, len * 0.5f},
       shade(body, 0.55f));
  part(*go, "Lights", engine::PrimitiveMesh::Box, {0, 0.6f, len * 0.5f}, {wide * 0.8f, 0.22f, 0.1f},
       {1, 0.95f, 0.6f, 1});
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f})
      part(*go, "Wheel", engine::PrimitiveMesh::Box, {sx * wide * 0.5f, 0.3f, sz * len * 0.32f}, {0.2f, 0.6f, 0.6f},
           {0.1f, 0.1f, 0.1f, 1});
  return go;
}

GameObject* PuzzleSpawner::makeObstacle(const Obstacle& o) {
  const std::string name = "Obstacle " + std::to_string(o.size.x) + "x" + std::to_string(o.size.y);
  for (size_t i = 0; i < obstaclePool_.size(); ++i)
    if (obstaclePool_[i] && obstaclePool_[i]->name == name) {
      GameObject* go = obstaclePool_[i].get();
      obstaclePool_.erase(obstaclePool_.begin() + static_cast<long>(i));
      return go;
    }
  GameObject* go = engine::Runtime::current().createObject(name, &root()->transform());
  // Starts from the general obstacle colour; an entry of the skin for this obstacle's kind
  // replaces it, and the last match wins.
  Color c = envColors_[3];
  for (const auto& [kind, color] : obstacleColors_)
    if (kind == o.editorTexture) c = color;
  if (o.size == glm::ivec2{1, 1}) {
    // A traffic cone: a square foot, a wide and a narrow drum, a white band.
    part(*go, "Foot", engine::PrimitiveMesh::Box, {0, 0.08f, 0}, {1.5f, 0.16f, 1.5f}, c);
    part(*go, "Cone", engine::PrimitiveMesh::Cylinder, {0, 0.55f, 0}, {0.95f, 0.4f, 0.95f}, c);
    part(*go, "Top", engine::PrimitiveMesh::Cylinder, {0, 1.25f, 0}, {0.5f, 0.32f, 0.5f}, c);
    part(*go, "Band", engine::PrimitiveMesh::Cylinder, {0, 0.8f, 0}, {0.98f, 0.09f, 0.98f}, {1, 1, 1, 1});
  } else {
    part(*go, "Planter", engine::PrimitiveMesh::Box, {0, 0.4f, 0},
         {o.size.x * cellSize - 0.4f, 0.8f, o.size.y * cellSize - 0.4f}, c);
    part(*go, "Bush", engine::PrimitiveMesh::Sphere, {0, 1.1f, 0},
         {o.size.x * cellSize - 0.8f, 1.0f, o.size.y * cellSize - 0.8f}, {0.2f, 0.55f, 0.2f, 1});
  }
  return go;
}

// Grows the object from almost nothing to full size. The tween belongs to the game object, which
// is why ReturnCars kills that too. With no time set, the object keeps the full scale the caller
// gave it.
void PuzzleSpawner::bounceIn(GameObject& go) {
  if (bounceInSeconds <= 0) return;
  go.transform().setLocalScale(glm::vec3(0.01f));
  engine::Transform* t = &go.transform();
  engine::Tween::value(
      0.01f, 1, bounceInSeconds, engine::Ease::OutBack, [t](float v) { t->setLocalScale(glm::vec3(v)); }, &go);
}

// A car's colour: the skin's colour for its model, every other car of a model a second one.
void PuzzleSpawner::paint(GameObject& car, int model, int number) {
  const size_t n = carColors_.size();
  // Each model owns two neighbouring colours, chosen by whether the car's board number is even or
  // odd. With four colours, model 1 and car 3 give 2 + 1 = 3; model 2 and car 0 wrap round to 4 %
  // 4 = 0.
  const Color body = carColors_[(static_cast<size_t>(model) * 2 + static_cast<size_t>(number % 2)) % n];
  for (auto* r : car.getComponentsInChildren<engine::MeshRenderer>(true)) {
    if (r->gameObject().name == "Body") r->color = body;
    if (r->gameObject().name == "Cabin") r->color = shade(body, 0.55f);
  }
}

void PuzzleSpawner::SpawnCars(const Board& board, bool bounce) {
  // Comes first so that the cars of the last level are back in the pool and can be reused below.
  ReturnCars();
  level_ = board.level();
  if (carColors_.empty()) setSkins(nullptr, nullptr);
  // One slot for each car of the board; a car no longer present leaves its slot empty, so the
  // index still equals the board's car number.
  shown_.assign(static_cast<size_t>(board.carCount()), {});
  for (int i = 0; i < board.carCount(); ++i) {
    if (!board.present(i)) continue;
    const auto& m = level_.movableObjects[static_cast<size_t>(i)];
    GameObject* go = makeCar(m.movableObject.index, m.movableObject.size.y);
    auto* car = go->getComponent<PuzzleCar>();
    car->car = i;
    car->state = PuzzleCar::State::Idle;
    paint(*go, m.movableObject.index, i);
    go->transform().setPositionAndRotation(carCentre(m), yaw(m.angle));
    // Undoes the shrunken scale a pooled car may keep from HideCarsWithBounce.
    go->transform().setLocalScale(glm::vec3(1));
    go->setActive(true);
    if (bounce) bounceIn(*go);
    shown_[static_cast<size_t>(i)] = car;
  }
}

void PuzzleSpawner::SpawnObstacles(const Level& level, bool bounce) {
  ReturnObstacles();
  level_ = level;
  for (const auto& o : level.obstacles) {
    GameObject* go = makeObstacle(o.obstacle);
    const auto cells = obstacleCells(o);
    // The average of the covered cells is the obstacle's middle: cells (2, 3) and (3, 3) give
    // (2.5, 3), which cellCentre places on the border between them.
    glm::vec2 mid{0.f};
    for (auto c : cells) mid += glm::vec2(c);
    mid /= static_cast<float>(cells.size());
    go->transform().setPositionAndRotation(cellCentre(mid), yaw(o.angle));
    go->transform().setLocalScale(glm::vec3(1));
    go->setActive(true);
    if (bounce) bounceIn(*go);
    obstaclesShown_.emplace_back(go);
  }
}

void PuzzleSpawner::ReturnCars() {
  for (auto& c : shown_)
    if (c) {
      engine::Tween::kill(*c);  // its bounce, its ride home and its scale
      engine::Tween::kill(c->transform());
      engine::Tween::kill(c->gameObject());
      // An idle car does nothing in update, so one caught while leaving never reports that it is
      // gone; the level controller resets its own count.
      c->state = PuzzleCar::State::Idle;
      c->gameObject().setActive(false);
      carPool_.push_back(c);  // cars that drove out too: they are hidden already
    }
  shown_.clear();
}

void PuzzleSpawner::ReturnObstacles() {
  for (auto& o : obstaclesShown_)
    if (o) {
      o->setActive(false);
      obstaclePool_.push_back(o);
    }
  obstaclesShown_.clear();
}

// Shrinks the visible cars, then returns them to the pool and calls done. With no car visible it
// does so at once, so done runs in both cases, after ReturnCars, and may spawn the cars again.
void PuzzleSpawner::HideCarsWithBounce(std::function<void()> done) {
  bool any = false;
  for (auto& c : shown_) {
    if (!c || !c->gameObject().activeSelf()) continue;
    any = true;
    engine::Transform* t = &c->transform();
    c->state = PuzzleCar::State::Returning;  // no swipe while it shrinks
    engine::Tween::value(
        1, 0.01f, bounceInSeconds, engine::Ease::InBack, [t](float v) { t->setLocalScale(glm::vec3(v)); },
        &c->gameObject());
  }
  if (!any) {
    ReturnCars();
    if (done) done();
    return;
  }
  // One timer as long as the shrinking serves all cars, so done runs once and not once for each
  // car.
  engine::Tween::value(
      0, 1, bounceInSeconds, engine::Ease::Linear, [](float) {}, this)
      .onComplete([this, done = std::move(done)] {
        ReturnCars();
        if (done) done();
      });
}

void PuzzleSpawner::DeleteCarPools() {
  // Brings the cars on the board into the pool first, so that they are destroyed with the rest and
  // shown_ keeps no reference to them.
  ReturnCars();
  for (auto& c : carPool_)
    if (c) engine::Runtime::current().destroy(&c->gameObject());
  carPool_.clear();
}

void PuzzleSpawner::DeleteObstaclePools() {
  // As with the cars, obstacles still standing join the pool before it is emptied.
  ReturnObstacles();
  for (auto& o : obstaclePool_)
    if (o) engine::Runtime::current().destroy(o.get());
  obstaclePool_.clear();
}

bool PuzzleSpawner::AnyCarShown() const {
  return std::any_of(shown_.begin(), shown_.end(), [](const auto& c) { return c && c->gameObject().activeSelf(); });
}

// Returns null for a number outside the board and for a car that was absent when the cars were
// spawned, so callers must check. A car that drove out is still returned, but hidden.
PuzzleCar* PuzzleSpawner::carObject(int car) const {
  if (car < 0 || car >= static_cast<int>(shown_.size())) return nullptr;
  return shown_[static_cast<size_t>(car)].get();
}

void PuzzleSpawner::reflect(engine::Reflector<PuzzleSpawner>& r) {
  r.field("cellSize", &PuzzleSpawner::cellSize)
      .field("bounceInSeconds", &PuzzleSpawner::bounceInSeconds)
      .field("boardRoot", &PuzzleSpawner::boardRoot);
}
REGISTER_COMPONENT(PuzzleSpawner)

}  // namespace jam
