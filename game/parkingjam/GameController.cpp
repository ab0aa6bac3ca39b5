/*
 * Runs the order of play of the puzzle: it picks a level, has the level controller and camera set
 * it up, and reacts to finish, skip, replay and skin changes. Progress, skins and coins are read
 * from and written to PuzzleSettings at each use, so no second copy has to be kept in step.
 * start() mends the saved values before anything reads them, then sets up and loads the level.
 * After that NextComp() leads through CalculateNextLevel() to StartLevelWithTransition(). The
 * static flags StartStage and WinStage tell the methods whether play has begun and whether the
 * level is over.
 */
#include "game/parkingjam/GameController.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflector.h"
#include "game/ads/AdCalls.h"
#include "game/parkingjam/ParkingjamMnager.h"
#include "game/parkingjam/PuzzleData.h"
#include "game/parkingjam/PuzzleLevelController.h"
#include "game/parkingjam/PuzzleSpawner.h"
#include "game/parkingjam/PuzzleStore.h"
#include "game/parkingjam/PuzzleTouchHandler.h"
#include "game/shell/CustomAnalytics.h"

namespace jam {

// Set in start(), not on construction, and cleared in onDestroy().
GameController* GameController::instance = nullptr;
// Both skin pointers are borrowed, not owned: the products they point to must outlive their use
// here.
const Product* GameController::characterSkinProduct = nullptr;
const Product* GameController::environmentSkinProduct = nullptr;
// start() raises this flag and StartGame() drops it again; while it is up, skin changes do not
// respawn cars or obstacles.
bool GameController::StartStage = false;
// Raised by FinishLevel(), dropped by start() and StartLevelWithTransition(), and tested by
// SkipLevel().
bool GameController::WinStage = false;

namespace {
// The generator is created and seeded on first use and then shared by all draws; seedRandom()
// replaces its state.
std::mt19937& random() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}
// The number goes in as saved, counted from 0: level number 3 with "_start" gives
// "parking_jam_3_start".
std::string event(int level, const char* suffix) { return "parking_jam_" + std::to_string(level) + suffix; }
}  // namespace

void GameController::seedRandom(uint32_t seed) { random().seed(seed); }

// The level number is the player's progress and may grow past the database, while ActualLevelId()
// is the index of the level really played. With 10 levels, numbers 0 to 9 reached by
// CalculateNextLevel() play the same index, and from 10 on the index is drawn.
int GameController::CurrentLevelId() { return PuzzleSettings::get(PuzzleEntry::LevelNumber); }
void GameController::setCurrentLevelId(int v) { PuzzleSettings::set(PuzzleEntry::LevelNumber, v); }
int GameController::ActualLevelId() { return PuzzleSettings::get(PuzzleEntry::LevelIndex); }
void GameController::setActualLevelId(int v) { PuzzleSettings::set(PuzzleEntry::LevelIndex, v); }
int GameController::CarsSkinId() { return PuzzleSettings::get(PuzzleEntry::CarSkin); }
void GameController::setCarsSkinId(int v) { PuzzleSettings::set(PuzzleEntry::CarSkin, v); }
int GameController::EnvironmentSkinId() { return PuzzleSettings::get(PuzzleEntry::EnvironmentSkin); }
void GameController::setEnvironmentSkinId(int v) { PuzzleSettings::set(PuzzleEntry::EnvironmentSkin, v); }
int GameController::CoinsCount() { return PuzzleSettings::get(PuzzleEntry::Coins); }
void GameController::setCoinsCount(int v) { PuzzleSettings::set(PuzzleEntry::Coins, v); }

// Null until a controller has started and after it is destroyed, so callers have to test the
// result.
GameConfigurations* GameController::Configurations() { return instance ? instance->gameConfigurations.get() : nullptr; }
LevelDatabase* GameController::Database() { return instance ? instance->levelDatabase.get() : nullptr; }

// A saved game from elsewhere may hold values this database cannot play.
void GameController::mendSavedState() {
  // Without a database the count is 0, so even index 0 fails the range test below; it is logged
  // and written as 0 again.
  const int count = levelDatabase ? levelDatabase->count() : 0;
  if (ActualLevelId() < 0 || ActualLevelId() >= count) {
    engine::Log::error("Parking jam: the saved level index " + std::to_string(ActualLevelId()) + " is not one of the " +
                       std::to_string(count) + " levels, the first level is played");
    setActualLevelId(0);
  }
  if (CurrentLevelId() < 0) {
    engine::Log::error("Parking jam: the saved level number " + std::to_string(CurrentLevelId()) +
                       " is below 0, it starts again at 0");
    setCurrentLevelId(0);
  }
  if (CoinsCount() < 0) {
    engine::Log::error("Parking jam: the saved coin balance " + std::to_string(CoinsCount()) +
                       " is below 0, it is set to 0");
    setCoinsCount(0);
  }
  if (store) {
    // The lookup through selected() comes before the reset, while the unknown id is still the
    // saved one.
    if (!store->find(PuzzleStore::CarSkin, CarsSkinId())) {
      store->selected(PuzzleStore::CarSkin);  // says so in the log
      setCarsSkinId(0);
    }
    if (!store->find(PuzzleStore::EnvironmentSkin, EnvironmentSkinId())) {
      store->selected(PuzzleStore::EnvironmentSkin);
      setEnvironmentSkinId(0);
    }
  }
}

void GameController::start() {
  // Set first, so that parts called further down can already reach Configurations() and
  // Database().
  instance = this;
  mendSavedState();
  characterSkinProduct = nullptr;
  environmentSkinProduct = nullptr;
  if (store) {
    const Product* car = store->selected(PuzzleStore::CarSkin);
    const Product* env = store->selected(PuzzleStore::EnvironmentSkin);
    // The type is checked as well, so a product of the other kind is not taken as the skin and the
    // pointer stays null.
    characterSkinProduct = car && car->type == PuzzleStore::CarSkin ? car : nullptr;
    environmentSkinProduct = env && env->type == PuzzleStore::EnvironmentSkin ? env : nullptr;
  }
  if (levelController) levelController->Initialise();
  // With the logo setup StartLevel() does not turn the camera to play; StartGame() does so after
  // LoadLevel().
  StartLevel(ActualLevelId(), true);
  StartStage = true;
  WinStage = false;
  game::ads::hideLargeBanner();
  StartGame();
  showCoins();
}

void GameController::StartGame() {
  StartStage = false;
  if (levelController) levelController->LoadLevel();
  if (puzzleInterface) puzzleInterface->ShowSkipButton(true);
  if (puzzleCamera) puzzleCamera->TurnToPlay();
}

void GameController::StartLevel(int levelId, bool withLogo) {
  if (!levelDatabase || !levelController) return;
  // levelId is a database index, not the level number; the number is used only for the display at
  // the end.
  const Level& level = levelDatabase->levelAt(levelId);
  levelController->SetupLevel(
      level, withLogo ? PuzzleLevelController::Setup::Logo : PuzzleLevelController::Setup::Plain, levelId == 0);
  // The camera needs the spawner's cell size to fit the level, so without a spawner it is not set
  // up.
  if (puzzleCamera && spawner) puzzleCamera->SetUp(level, spawner->cellSize);
  // Covers level changes after the start, which do not pass through StartGame().
  if (!withLogo && puzzleCamera && !StartStage) puzzleCamera->TurnToPlay();
  if (puzzleInterface) puzzleInterface->ShowLevelNumber(CurrentLevelId());
}

// Unlike StartLevel(), this also sends the start event and clears WinStage, so the new level can
// be skipped or finished in its turn. Both happen even without a database or level controller.
void GameController::StartLevelWithTransition(int levelId) {
  if (levelDatabase && levelController) {
    const Level& level = levelDatabase->levelAt(levelId);
    levelController->SetupLevel(level, PuzzleLevelController::Setup::Transition, levelId == 0);
    if (puzzleCamera && spawner) {
      puzzleCamera->SetUp(level, spawner->cellSize);
      puzzleCamera->TurnToPlay();
    }
  }
  if (puzzleInterface) {
    puzzleInterface->ShowLevelNumber(CurrentLevelId());
    puzzleInterface->ShowSkipButton(true);
  }
  game::CustomAnalytics::eventMessage(event(CurrentLevelId(), "_start"));
  WinStage = false;
}

void GameController::NextLevel(bool withTransition) { CalculateNextLevel(withTransition); }

void GameController::CalculateNextLevel(bool withTransition) {
  const int count = levelDatabase ? levelDatabase->count() : 0;
  // The number is raised before anything else, since the range test, the display and the start
  // event all use the new value.
  setCurrentLevelId(CurrentLevelId() + 1);
  if (CurrentLevelId() < count) {
    setActualLevelId(CurrentLevelId());
  } else if (count > 1) {
    // Example with 10 levels: after number 9 the number becomes 10, which is outside 0 to 9, so an
    // index is drawn. If index 9 was just played, a drawn 9 is thrown away and drawn again. The
    // loop can end because count is at least 2 here, so another index exists.
    const int old = ActualLevelId();
    std::uniform_int_distribution<int> pick(0, count - 1);
    int next = old;
    while (next == old) next = pick(random());
    setActualLevelId(next);
    engine::Log::info("Parking jam: level " + std::to_string(CurrentLevelId() + 1) + " plays level " +
                      std::to_string(next + 1) + " of the database, drawn at random (not " + std::to_string(old + 1) +
                      " again)");
  } else {
    setActualLevelId(0);  // a single level can only follow itself
  }
  // Cleared before the new level is set up, so a replay flag from the old level does not carry
  // over.
  if (touchHandler) touchHandler->ClearReplayFlag();
  if (withTransition) StartLevelWithTransition(ActualLevelId());
  else StartLevel(ActualLevelId(), StartStage);
}

void GameController::PreviousLevel() {
  // The number is pulled back to the index: at number 25 playing drawn index 7, both become 6. At
  // index 0 neither changes and the same level is set up again.
  if (ActualLevelId() > 0) {
    setActualLevelId(ActualLevelId() - 1);
    setCurrentLevelId(ActualLevelId());
  }
  StartLevel(ActualLevelId(), StartStage);
}

void GameController::FirstLevel() {
  setActualLevelId(0);
  setCurrentLevelId(0);
  StartLevel(0, StartStage);
}

void GameController::PrevLevelDev() {
  // The old level is taken down while its index is still the saved one, before PreviousLevel()
  // changes it.
  if (levelController) levelController->DestroyLevel();
  PreviousLevel();
}

void GameController::FirstLevelDev() {
  if (levelController) levelController->DestroyLevel();
  FirstLevel();
}

void GameController::FinishLevel() {
  // Set before the other parts are told, so a skip arriving from then on is ignored.
  WinStage = true;
  if (puzzleInterface) puzzleInterface->ShowSkipButton(false);
  if (manager) manager->CompleteLevel();
  // The event carries the number of the level just finished, because only CalculateNextLevel()
  // raises it: "parking_jam_3_complete" is followed by "parking_jam_4_start".
  game::CustomAnalytics::eventMessage(event(CurrentLevelId(), "_complete"));
}

void GameController::SkipLevel() {
  if (WinStage) return;  // the level is already over: no second completion
  // The level controller is told here because FinishLevel() below does not call it.
  if (spawner) spawner->HideCarsWithBounce();
  if (levelController) levelController->FinishLevel();
  FinishLevel();
}

void GameController::ReplayLevel() {
  // A replay asked for while time is stopped or slowed would otherwise begin at that speed.
  engine::Time::setTimeScale(1);
  if (levelController) levelController->ReplayLevel();
}

void GameController::CollectCoins(int amount) {
  setCoinsCount(CoinsCount() + amount);
  showCoins();
}

void GameController::SpendCoins(int amount) {
  setCoinsCount(CoinsCount() - amount);
  showCoins();
}

// Run after each balance change made through CollectCoins() or SpendCoins(), so the interface and
// the store do not keep an old balance.
void GameController::showCoins() {
  if (puzzleInterface) puzzleInterface->ShowCoins(CoinsCount());
  if (store) store->refresh();
}

// Only the address of the product is kept, so it must not be a temporary. The id is saved too,
// which lets start() find the skin again.
void GameController::SetCarSkin(const Product& p) {
  characterSkinProduct = &p;
  setCarsSkinId(p.id);
  // The cars are settled before their pools are deleted, and the new skins are set before cars are
  // spawned again from the board.
  if (levelController) levelController->settleCars();
  if (spawner) {
    spawner->DeleteCarPools();
    spawner->setSkins(&p, environmentSkinProduct);
  }
  // With no car on the board there is nothing to show again; later spawns use the new skin.
  if (!StartStage && levelController && levelController->anyCarOnBoard() && spawner)
    spawner->SpawnCars(levelController->board(), true);
  // Selects the current choice anew, since the cars may just have been replaced.
  if (touchHandler) touchHandler->select(touchHandler->selected());
}

void GameController::SetEnvironmentSkin(const Product& p) {
  environmentSkinProduct = &p;
  setEnvironmentSkinId(p.id);
  // The same order as for cars: the old environment is reset and the obstacle pools are deleted
  // before obstacles are spawned from the board's level.
  if (levelController) levelController->ResetEnvironment();
  if (spawner) spawner->DeleteObstaclePools();
  if (!StartStage && levelController && levelController->anyCarOnBoard() && spawner)
    spawner->SpawnObstacles(levelController->board().level(), true);
}

// Products of any other type are ignored.
void GameController::OnProductSelected(const Product& p) {
  if (p.type == PuzzleStore::EnvironmentSkin) SetEnvironmentSkin(p);
  else if (p.type == PuzzleStore::CarSkin) SetCarSkin(p);
}

void GameController::NextComp() {
  // The next level is set up before the panel is hidden.
  CalculateNextLevel(true);
  engine::setActiveIf(CompletePanel, false);
  engine::setActiveIf(pauseBtn, true);
  game::ads::hideLargeBanner();
  game::ads::showInterstitial();
}

void GameController::RestartComp() {
  // Goes through the transition start rather than ReplayLevel(), which clears WinStage and sends
  // the start event again under the same number.
  StartLevelWithTransition(ActualLevelId());
  engine::setActiveIf(CompletePanel, false);
  engine::setActiveIf(pauseBtn, true);
  game::ads::showInterstitial();
  game::ads::hideLargeBanner();
}

void GameController::PauseClick() {
  engine::setActiveIf(pausePanel, true);
  // The tutorial is hidden under the pause panel; ResumePause() and RestartPause() both show it
  // again.
  engine::setActiveIf(TutorialCanvas, false);
}

void GameController::ResumePause() {
  engine::setActiveIf(pausePanel, false);
  game::ads::hideLargeBanner();
  game::ads::showInterstitial();
  engine::setActiveIf(TutorialCanvas, true);
}

void GameController::RestartPause() {
  ReplayLevel();
  engine::setActiveIf(pausePanel, false);
  game::ads::showInterstitial();
  game::ads::hideLargeBanner();
  engine::setActiveIf(TutorialCanvas, true);
}

void GameController::onEnable() {
  // The callback holds a bare this, so the subscription must not outlive the controller;
  // onDisable() ends it.
  if (store) subscription_ = store->subscribe([this](const Product& p) { OnProductSelected(p); });
}

void GameController::onDisable() {
  if (store && subscription_) store->unsubscribe(subscription_);
  // 0 stands for no subscription, so a second disable does not unsubscribe again.
  subscription_ = 0;
}

void GameController::onDestroy() {
  // A newer controller may already have taken the place, and its pointer must then stay.
  if (instance == this) instance = nullptr;
  characterSkinProduct = environmentSkinProduct = nullptr;
}

void GameController::reflect(engine::Reflector<GameController>& r) {
  r.field("levelDatabase", &GameController::levelDatabase)
      .field("gameConfigurations", &GameController::gameConfigurations)
      .field("CompletePanel", &GameController::CompletePanel)
      .field("pausePanel", &GameController::pausePanel)
      .field("pauseBtn", &GameController::pauseBtn)
      .field("LoadingPanel", &GameController::LoadingPanel)
      .field("TutorialCanvas", &GameController::TutorialCanvas)
      .field("levelController", &GameController::levelController)
      .field("puzzleCamera", &GameController::puzzleCamera)
      .field("puzzleInterface", &GameController::puzzleInterface)
      .field("touchHandler", &GameController::touchHandler)
      .field("spawner", &GameController::spawner)
      .field("store", &GameController::store)
      .field("manager", &GameController::manager)
      .method("StartGame", &GameController::StartGame)
      .method("NextLevel", &GameController::NextLevel)
      .method("CalculateNextLevel", &GameController::CalculateNextLevel)
      .method("PreviousLevel", &GameController::PreviousLevel)
      .method("FirstLevel", &GameController::FirstLevel)
      .method("PrevLevelDev", &GameController::PrevLevelDev)
      .method("FirstLevelDev", &GameController::FirstLevelDev)
      .method("StartLevelWithTransition", &GameController::StartLevelWithTransition)
      .method("FinishLevel", &GameController::FinishLevel)
      .method("SkipLevel", &GameController::SkipLevel)
      .method("ReplayLevel", &GameController::ReplayLevel)
      .method("CollectCoins", &GameController::CollectCoins)
      .method("SpendCoins", &GameController::SpendCoins)
      .method("NextComp", &GameController::NextComp)
      .method("RestartComp", &GameController::RestartComp)
      .method("RestartPause", &GameController::RestartPause)
      .method("ResumePause", &GameController::ResumePause)
      .method("PauseClick", &GameController::PauseClick);
}
REGISTER_COMPONENT(GameController)

}  // namespace jam
