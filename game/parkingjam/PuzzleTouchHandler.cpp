/*
 * Turns key presses and pointer drags into a picked car and swipes on the level controller. The
 * shared state is selected_, an index into the level's cars: keepSelection moves it off a car that
 * has left the board, and placeMarker shows the result. Keys act on the picked car, while a drag
 * first picks the car it began on and then goes through the same drive(). Without a level
 * controller nothing here acts on the board.
 */
#include "game/parkingjam/PuzzleTouchHandler.h"

#include <limits>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/parkingjam/PuzzleLevelController.h"
#include "game/parkingjam/PuzzleSpawner.h"

namespace jam {

// A car no longer on the board may be passed in: keepSelection then moves on to the next one
// standing before the marker is placed.
void PuzzleTouchHandler::select(int car) {
  selected_ = car;
  keepSelection();
  placeMarker();
}

void PuzzleTouchHandler::keepSelection() {
  if (!levelController) return;
  const Board& b = levelController->board();
  if (b.cleared()) {
    selected_ = -1;
    return;
  }
  if (b.present(selected_)) return;
  // The next car still standing, in the level's order.
  const int from = std::max(selected_, -1);
  for (int k = 1; k <= b.carCount(); ++k) {
    const int c = (from + k) % b.carCount();
    if (b.present(c)) {
      selected_ = c;
      return;
    }
  }
}

void PuzzleTouchHandler::selectNext() {
  if (!levelController || levelController->board().cleared()) return;
  const Board& b = levelController->board();
  // Wraps round the level's order and tries the picked car last, so the only car left stays
  // picked.
  for (int k = 1; k <= b.carCount(); ++k) {
    const int c = (std::max(selected_, 0) + k) % b.carCount();
    if (b.present(c)) {
      select(c);
      return;
    }
  }
}

void PuzzleTouchHandler::selectToward(glm::ivec2 step) {
  if (!levelController) return;
  const Board& b = levelController->board();
  keepSelection();
  if (!b.present(selected_)) return;
  // The mean of the car's cells, so a car covering (2, 1) and (2, 2) has its centre at (2, 1.5).
  auto centre = [&](int car) {
    glm::vec2 sum{0.f};
    const auto cells = carCells(b.level().movableObjects[static_cast<size_t>(car)]);
    for (auto c : cells) sum += glm::vec2(c);
    return sum / static_cast<float>(cells.size());
  };
  const glm::vec2 here = centre(selected_), way = glm::vec2(step);
  int best = -1;
  float bestCost = std::numeric_limits<float>::max();
  for (int c = 0; c < b.carCount(); ++c) {
    if (c == selected_ || !b.present(c)) continue;
    const glm::vec2 d = centre(c) - here;
    const float along = glm::dot(d, way);
    // Drops cars behind or level with the picked one, which do not lie that way at all.
    if (along <= 0.01f) continue;
    // The second term is twice the sideways distance, taken from the cross product with the unit
    // step. A car 3 cells straight ahead costs 3; one 1 ahead and 2 to the side costs 1 + 2 * 2 =
    // 5 and loses. On equal costs the lower index wins.
    const float cost = along + 2.f * std::abs(d.x * way.y - d.y * way.x);  // straight ahead beats off to the side
    if (cost < bestCost) {
      bestCost = cost;
      best = c;
    }
  }
  if (best >= 0) select(best);
}

void PuzzleTouchHandler::drive(bool forwards) {
  if (!levelController) return;
  keepSelection();
  const int car = selected_;
  // A refused swipe changes neither the pick nor the marker.
  if (!levelController->Swipe(car, forwards)) return;
  // If the swipe took the car off the board, the pick passes to the next one standing.
  keepSelection();
  placeMarker();
}

// Casts a ray through the pixel and meets it with a level plane, then asks the board who holds
// that cell. Returns -1 for no car, whatever the reason.
int PuzzleTouchHandler::carUnder(glm::vec2 pixel) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !levelController || !levelController->spawner) return -1;
  glm::vec3 o, d;
  cam->screenPointToRay(pixel, o, d);
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::abs(d.y) < 1e-4f) return -1;
  // From a height of 10.6 with d.y at -0.5, t is -10 / -0.5 = 20. A t of zero or less means the
  // plane is not in front of the camera.
  const float t = (0.6f - o.y) / d.y;  // the height of the car bodies
  if (t <= 0) return -1;
  const auto cell = levelController->spawner->cellAt(o + d * t);
  if (!cell) return -1;
  const int who = levelController->board().at(*cell);
  // Negative board values are not car indices, so they are folded into -1.
  return who >= 0 ? who : -1;
}

void PuzzleTouchHandler::update() {
  if (!levelController || !levelController->playing()) return;
  for (const auto& b : blockers)
    if (b && b->activeInHierarchy()) {
      // Drops a drag already begun, so letting go after the panel closes does not swipe a car.
      dragging_ = false;
      return;
    }
  using engine::Input;
  if (Input::getKeyDown("tab")) selectNext();
  if (Input::getKeyDown("left")) selectToward({-1, 0});
  if (Input::getKeyDown("right")) selectToward({1, 0});
  if (Input::getKeyDown("up")) selectToward({0, 1});
  if (Input::getKeyDown("down")) selectToward({0, -1});
  if (Input::getKeyDown("w") || Input::getKeyDown("gamepad a")) drive(true);
  if (Input::getKeyDown("s") || Input::getKeyDown("gamepad x")) drive(false);

  // A drag that starts on a car (and not on a button) is a swipe of it.
  if (Input::pointerDown()) {
    const glm::vec2 at = Input::pointerPosition();
    auto* ui = engine::Runtime::current().findSystem<engine::UiSystem>();
    // A press on a UI handler starts no drag, so the release is ignored too. A press on empty
    // ground does start one, but with no car to act on.
    dragging_ = !(ui && ui->handlerAt(at));
    dragCar_ = dragging_ ? carUnder(at) : -1;
    dragFrom_ = at;
  }
  if (Input::pointerUp() && dragging_) {
    dragging_ = false;
    const glm::vec2 drag = Input::pointerPosition() - dragFrom_;
    if (dragCar_ < 0) return;
    if (glm::length(drag) < swipePixels) {
      select(dragCar_);
      return;
    }
    engine::Camera* cam = engine::Camera::main();
    PuzzleCar* view = levelController->spawner ? levelController->spawner->carObject(dragCar_) : nullptr;
    if (!cam || !view) return;
    const glm::vec3 c = view->transform().position();
    // Projects the car's centre and a point one unit ahead of it, which gives its forward
    // direction on screen from the current camera.
    const glm::vec3 a = cam->worldToScreenPoint(c), b = cam->worldToScreenPoint(c + view->transform().forward());
    const glm::vec2 axis = glm::vec2(b) - glm::vec2(a);
    // Seen end on, the car has no usable direction on screen, so the drag cannot be read as
    // forwards or backwards.
    if (glm::length(axis) < 1e-3f) return;
    select(dragCar_);
    // Only the sign matters: with the axis at (0, 40) and a drag of (5, -60) the dot product is
    // -2400, so the car drives backwards.
    drive(glm::dot(axis, drag) > 0);
  }
}

void PuzzleTouchHandler::placeMarker() {
  if (!levelController || !levelController->spawner) return;
  // Made on first use when the scene supplies no marker, then kept and moved from car to car.
  if (!marker) {
    engine::GameObject* go = engine::Runtime::current().createObject("Picked");
    auto* r = go->addComponent<engine::MeshRenderer>();
    r->color = {1, 0.85f, 0.1f, 1};
    r->castShadows = false;
    marker = go;
  }
  PuzzleCar* view = levelController->spawner->carObject(selected_);
  const bool show = view && view->gameObject().activeSelf() && levelController->board().present(selected_);
  marker->setActive(show);
  if (!show) return;
  const auto& m = levelController->board().level().movableObjects[static_cast<size_t>(selected_)];
  const float cell = levelController->spawner->cellSize;
  // As a child of the car the marker follows it while it drives. The local position, rotation and
  // scale are all set again for each car.
  marker->transform().setParent(&view->transform(), false);
  marker->transform().setLocalPosition({0, 0.04f, 0});
  marker->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  // With 2.5 m cells, a car 2 cells long gets a marker 2.3 m wide and 4.9 m long.
  marker->transform().setLocalScale({cell * 0.92f, 0.04f, m.movableObject.size.y * cell - 0.1f});
}

void PuzzleTouchHandler::reflect(engine::Reflector<PuzzleTouchHandler>& r) {
  r.field("levelController", &PuzzleTouchHandler::levelController)
      .field("marker", &PuzzleTouchHandler::marker)
      .field("blockers", &PuzzleTouchHandler::blockers)
      .field("swipePixels", &PuzzleTouchHandler::swipePixels)
      .field("isReplaying", &PuzzleTouchHandler::isReplaying);
}
REGISTER_COMPONENT(PuzzleTouchHandler)

}  // namespace jam
