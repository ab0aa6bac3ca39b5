/*
 * Runs a puzzle level from set-up to win. SetupLevel clears the old level, stores the new one and
 * fills the board; LoadLevel resets that board and brings the obstacles and cars. Swipe probes the
 * board and starts a drive or a bump on the car's view. A car that drives out leaves the board at
 * once but stays counted in leaving_ until its callback reaches carGone, which decides the win.
 * The camera and the text interface share no state with the controller.
 */
#include "game/parkingjam/PuzzleLevelController.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/parkingjam/GameController.h"
#include "game/parkingjam/PuzzleData.h"
#include "game/parkingjam/PuzzleSpawner.h"
#include "game/parkingjam/PuzzleStore.h"
#include "game/parkingjam/PuzzleTouchHandler.h"

namespace jam {

// --- Camera -----------------------------------------------------------------------

void PuzzleCamera::SetUp(const Level& level, float cellSize) {
  // Width counts a quarter more than depth. A level of 6 by 7 cells at cell size 2 gives max(7.5,
  // 7) * 2 = 15, so the play position is (0, 19.5, -10.8) and the overview lies 1.35 times as far
  // from the origin.
  const float span = std::max(level.size.x * 1.25f, static_cast<float>(level.size.y)) * cellSize;
  target_ = {0, 0, 0.06f * span};
  playPosition_ = {0, span * 1.3f, -span * 0.72f};
  const glm::vec3 overview = playPosition_ * 1.35f;
  transform().setPosition(overview);
  transform().lookAt(target_);
}

void PuzzleCamera::TurnToPlay() {
  engine::Tween::kill(*this);  // a turn still running gives way to this one
  engine::Transform* t = &transform();
  // SetUp must have run before, as it sets both points. The tween works on copies of them and aims
  // again at each step, because the direction to the target changes as the camera moves.
  const glm::vec3 from = t->position(), to = playPosition_, target = target_;
  engine::Tween::value(
      0, 1, turnSeconds, engine::Ease::InOutSine,
      [t, from, to, target](float v) {
        t->setPosition(from + (to - from) * v);
        t->lookAt(target);
      },
      this);
}

void PuzzleCamera::reflect(engine::Reflector<PuzzleCamera>& r) { r.field("turnSeconds", &PuzzleCamera::turnSeconds); }
REGISTER_COMPONENT(PuzzleCamera)

// --- Interface ----------------------------------------------------------------------

void PuzzleInterface::ShowLevelNumber(int number) {
  if (levelText) levelText->setText("LEVEL " + std::to_string(number + 1));
}
void PuzzleInterface::ShowSkipButton(bool on) {
  if (skipButton) skipButton->setActive(on);
}
void PuzzleInterface::ShowTip(bool firstLevel) {
  if (tutorialText) tutorialText->setText(firstLevel ? firstLevelTip : tip);
}
void PuzzleInterface::ShowCoins(int coins) {
  if (coinsText) coinsText->setText(std::to_string(coins));
}

void PuzzleInterface::reflect(engine::Reflector<PuzzleInterface>& r) {
  r.field("levelText", &PuzzleInterface::levelText)
      .field("skipButton", &PuzzleInterface::skipButton)
      .field("tutorialText", &PuzzleInterface::tutorialText)
      .field("coinsText", &PuzzleInterface::coinsText)
      .field("firstLevelTip", &PuzzleInterface::firstLevelTip)
      .field("tip", &PuzzleInterface::tip);
}
REGISTER_COMPONENT(PuzzleInterface)

// --- Level controller -----------------------------------------------------------------

PuzzleLevelController* PuzzleLevelController::instance = nullptr;

void PuzzleLevelController::awake() { instance = this; }
// Clears the pointer only if it is still this controller's, so destroying an older one does not
// wipe out a newer one that has already awoken.
void PuzzleLevelController::onDestroy() {
  if (instance == this) instance = nullptr;
}

// The body runs once. Later calls from SetupLevel return early, so they cannot switch off a panel
// that is still being shown.
void PuzzleLevelController::Initialise() {
  if (initialised_) return;
  initialised_ = true;
  if (logo) logo->setActive(false);
  if (transition) transition->setActive(false);
  if (coinsCloud) coinsCloud->gameObject().setActive(false);
}

void PuzzleLevelController::SetupLevel(const Level& level, Setup how, bool firstLevel) {
  Initialise();
  DestroyLevel();
  level_ = level;
  board_.reset(level);
  finished_ = wonByPlay_ = false;
  if (spawner) {
    PuzzleStore* store = PuzzleStore::instance;
    // Skins go in before buildBoard, which paints the ground, lot and lines with the spawner's
    // current colours.
    spawner->setSkins(store ? store->selected(PuzzleStore::CarSkin) : nullptr,
                      store ? store->selected(PuzzleStore::EnvironmentSkin) : nullptr);
    spawner->buildBoard(level);
  }
  if (ui) ui->ShowTip(firstLevel);
  firstLevel_ = firstLevel;
  showSwipeArrow(false);
  auto flash = [](const engine::Ref<engine::GameObject>& panel, float seconds) {
    if (!panel) return;
    panel->setActive(true);
    engine::GameObject* p = panel.get();
    // Drops the timer of an earlier flash of the same panel, which would otherwise hide it before
    // the new time is up.
    engine::Tween::kill(*p);
    engine::Tween::value(
        0, 1, seconds, engine::Ease::Linear, [](float) {}, p)
        .onComplete([p] { p->setActive(false); });
  };
  if (how == Setup::Logo) flash(logo, logoSeconds);
  if (how == Setup::Transition) flash(transition, transitionSeconds);
  // playing_ is set in LoadLevel and not cleared again, so after the first start every set-up
  // brings its cars at once. Before that, a Plain or Logo set-up shows the bare board and waits
  // for LoadLevel.
  if (how == Setup::Transition || playing_) LoadLevel();
}

// Also the way back to the start for a replay: level_ is not changed by play, so the board can be
// filled from it again. The arrow comes last because it reads the reset board and the spawner's
// level size.
void PuzzleLevelController::LoadLevel() {
  board_.reset(level_);
  leaving_ = 0;
  finished_ = wonByPlay_ = false;
  playing_ = true;
  if (spawner) {
    spawner->SpawnObstacles(level_, true);
    spawner->SpawnCars(board_, true);
  }
  if (touch) touch->select(0);
  showSwipeArrow(firstLevel_);
}

// Hides the arrow and stops its motion first, whatever is asked, then places it afresh for car 0.
// It stays hidden if there is no spawner, no car, or no free way out for that car.
void PuzzleLevelController::showSwipeArrow(bool on) {
  if (arrow_) engine::Tween::kill(arrow_->transform());
  if (arrow_) arrow_->setActive(false);
  if (!on || !spawner || board_.carCount() == 0) return;
  const auto dir = board_.exitDirection(0);
  if (!dir) return;
  if (!arrow_) {
    // Built once on first need and reused. The shaft lies along local z and the two turned boxes
    // form the head at its positive end, so the rotation below only has to point z along the way
    // out.
    engine::GameObject* go = engine::Runtime::current().createObject("SwipeArrow");
    auto piece = [&](const char* name, engine::PrimitiveMesh mesh, glm::vec3 pos, glm::vec3 scale, glm::vec3 euler) {
      engine::GameObject* p = engine::Runtime::current().createObject(name, &go->transform());
      p->transform().setLocalPosition(pos);
      p->transform().setLocalScale(scale);
      p->transform().setLocalEulerAngles(euler);
      auto* r = p->addComponent<engine::MeshRenderer>();
      r->mesh = mesh;
      r->color = {1, 0.85f, 0.1f, 1};
      r->castShadows = false;
    };
    piece("Shaft", engine::PrimitiveMesh::Box, {0, 0, 0}, {0.5f, 0.12f, 2.f}, {0, 0, 0});
    piece("Left", engine::PrimitiveMesh::Box, {-0.42f, 0, 1.55f}, {0.5f, 0.12f, 1.3f}, {0, 45, 0});
    piece("Right", engine::PrimitiveMesh::Box, {0.42f, 0, 1.55f}, {0.5f, 0.12f, 1.3f}, {0, -45, 0});
    arrow_ = go;
  }
  const auto& m = level_.movableObjects[0];
  // The exit direction is true for forwards; backwards flips the facing vector, so the arrow
  // points out behind the car.
  const glm::vec2 f = glm::vec2(*facing(m.angle)) * (*dir ? 1.f : -1.f);
  const float cell = spawner->cellSize;
  const glm::vec3 way{f.x, 0, f.y};
  // Starts 1.2 units beyond the car's end: with length 3 and cell size 4 that is 6 + 1.2 = 7.2
  // from its centre, raised by 1.6 to float above the board.
  const glm::vec3 start =
      spawner->carCentre(m) + way * (m.movableObject.size.y * 0.5f * cell + 1.2f) + glm::vec3(0, 1.6f, 0);
  arrow_->transform().setPositionAndRotation(start, glm::quatLookAtLH(way, glm::vec3(0, 1, 0)));
  arrow_->setActive(true);
  engine::Tween::move(arrow_->transform(), start + way * 1.5f, 0.7f, engine::Ease::InOutSine).setLoops(-1, true);
}

void PuzzleLevelController::DestroyLevel() {
  if (spawner) {
    spawner->ReturnCars();
    spawner->ReturnObstacles();
  }
  // Leaves a board of the same size without cars or obstacles. leaving_ is zeroed by hand because
  // cars returned in mid-drive are set idle and never call carGone.
  board_ = Board(Level{level_.size, {}, {}, 0, 0});
  leaving_ = 0;
}

// The car number indexes the board, the level's movable objects and the spawner's views alike, so
// all three must come from the same level.
bool PuzzleLevelController::Swipe(int car, bool forwards) {
  if (!playing_ || finished_ || !board_.present(car) || !spawner || !configurations) return false;
  PuzzleCar* view = spawner->carObject(car);
  if (!view || view->busy()) return false;
  const auto& m = level_.movableObjects[static_cast<size_t>(car)];
  const glm::vec2 f = glm::vec2(*facing(m.angle)) * (forwards ? 1.f : -1.f);
  const glm::vec3 dir{f.x, 0, f.y};
  const SwipeResult r = board_.probe(car, forwards);
  const float cell = spawner->cellSize;
  showSwipeArrow(false);
  if (r.exits) {
    // The car frees its cells before it has driven off, so the next swipe may already use them.
    // With 2 free cells and length 3 the drive is 2 + 3 + 6 = 11 cells long.
    board_.remove(car);
    ++leaving_;
    // Out past the edge and well beyond it, out of the picture.
    view->leave(dir, (r.freeCells + m.movableObject.size.y + 6) * cell, *configurations, [this] { carGone(); });
  } else {
    // The board stays unchanged, since the car rolls home again. The extra 0.15 carries it
    // slightly past the free cells so that it visibly touches; with no free cell it still moves
    // that much.
    view->bump(dir, r.freeCells * cell + 0.15f, *configurations);
  }
  return true;
}

void PuzzleLevelController::carGone() {
  leaving_ = std::max(0, leaving_ - 1);
  // Both tests are needed: with two cars driving at once the board is already clear when the first
  // one is gone, but leaving_ is still 1, so the win waits for the second.
  if (board_.cleared() && leaving_ == 0 && !finished_) {
    // Must be set before FinishLevel below, which pays the reward only for a win by play.
    wonByPlay_ = true;
    if (GameController::instance) GameController::instance->FinishLevel();
    FinishLevel();
  }
}

// Works once per level: finished_ is set first, so a repeated call pays nothing more, and Swipe
// refuses further moves. A level ended any other way than by play finishes without coins.
void PuzzleLevelController::FinishLevel() {
  if (finished_) return;
  finished_ = true;
  if (wonByPlay_ && GameController::instance) {
    GameController::instance->CollectCoins(winReward);
    if (coinsCloud) {
      coinsCloud->setText("+" + std::to_string(winReward));
      coinsCloud->gameObject().setActive(true);
      engine::GameObject* cloud = &coinsCloud->gameObject();
      engine::Tween::value(
          0, 1, 1.5f, engine::Ease::Linear, [](float) {}, cloud)
          .onComplete([cloud] { cloud->setActive(false); });
    }
  }
}

void PuzzleLevelController::ReplayLevel() {
  if (touch && touch->isReplaying) {
    engine::Log::info("Parking jam: a replay is already running");
    return;
  }
  // The flag is held from here until LoadLevel has run, across the whole time the cars shrink, so
  // a second request meanwhile is turned away above.
  if (touch) touch->isReplaying = true;
  auto again = [this] {
    LoadLevel();
    if (touch) touch->isReplaying = false;
  };
  if (spawner) spawner->HideCarsWithBounce(again);
  else again();
}

void PuzzleLevelController::settleCars() {
  if (!spawner) return;
  // Works on a copy of the list, because finishing the last car runs carGone and the win steps in
  // the middle of the loop.
  const auto cars = spawner->cars();
  for (const auto& c : cars)
    if (c) c->finishNow();
}

// Repaints the ground, lot and lines at once; cars already standing keep their colours until the
// next SpawnCars.
void PuzzleLevelController::ResetEnvironment() {
  if (!spawner) return;
  PuzzleStore* store = PuzzleStore::instance;
  spawner->setSkins(store ? store->selected(PuzzleStore::CarSkin) : nullptr,
                    store ? store->selected(PuzzleStore::EnvironmentSkin) : nullptr);
  spawner->applyEnvironment();
}

void PuzzleLevelController::reflect(engine::Reflector<PuzzleLevelController>& r) {
  r.field("spawner", &PuzzleLevelController::spawner)
      .field("puzzleCamera", &PuzzleLevelController::puzzleCamera)
      .field("ui", &PuzzleLevelController::ui)
      .field("touch", &PuzzleLevelController::touch)
      .field("configurations", &PuzzleLevelController::configurations)
      .field("logo", &PuzzleLevelController::logo)
      .field("transition", &PuzzleLevelController::transition)
      .field("coinsCloud", &PuzzleLevelController::coinsCloud)
      .field("winReward", &PuzzleLevelController::winReward)
      .field("logoSeconds", &PuzzleLevelController::logoSeconds)
      .field("transitionSeconds", &PuzzleLevelController::transitionSeconds);
}
REGISTER_COMPONENT(PuzzleLevelController)

}  // namespace jam
