#pragma once
// The parking-jam mode's controller: which level is played and in which
// order, the skins and the puzzle coins, start, finish, skip, replay and
// pause, the advertisements at each step and the analytics events. It sits on
// the puzzle parts of this folder (level controller, database, camera,
// interface, touch handler, spawner, store, settings wrapper).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

namespace jam {

class GameConfigurations;
class LevelDatabase;
class ParkingjamMnager;
class PuzzleCamera;
class PuzzleInterface;
class PuzzleLevelController;
class PuzzleSpawner;
class PuzzleStore;
class PuzzleTouchHandler;
struct Product;

class GameController : public engine::Component {
 public:
  engine::Ref<LevelDatabase> levelDatabase;
  engine::Ref<GameConfigurations> gameConfigurations;
  engine::Ref<engine::GameObject> CompletePanel;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> pauseBtn;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::GameObject> TutorialCanvas;
  // The puzzle parts it drives.
  engine::Ref<PuzzleLevelController> levelController;
  engine::Ref<PuzzleCamera> puzzleCamera;
  engine::Ref<PuzzleInterface> puzzleInterface;
  engine::Ref<PuzzleTouchHandler> touchHandler;
  engine::Ref<PuzzleSpawner> spawner;
  engine::Ref<PuzzleStore> store;
  engine::Ref<ParkingjamMnager> manager;

  static GameController* instance;
  static const Product* characterSkinProduct;
  static const Product* environmentSkinProduct;
  static bool StartStage;
  static bool WinStage;

  // Persistent values, through the puzzle's settings wrapper.
  static int CurrentLevelId();
  static void setCurrentLevelId(int v);
  static int ActualLevelId();
  static void setActualLevelId(int v);
  static int CarsSkinId();
  static void setCarsSkinId(int v);
  static int EnvironmentSkinId();
  static void setEnvironmentSkinId(int v);
  static int CoinsCount();
  static void setCoinsCount(int v);

  // Offered to the puzzle parts: the running controller's settings and levels.
  static GameConfigurations* Configurations();
  static LevelDatabase* Database();

  void StartGame();
  void NextLevel(bool withTransition);
  void CalculateNextLevel(bool withTransition);
  void PreviousLevel();
  void FirstLevel();
  void PrevLevelDev();
  void FirstLevelDev();
  void StartLevel(int levelId, bool withLogo);
  void StartLevelWithTransition(int levelId);
  void FinishLevel();
  void SkipLevel();
  void ReplayLevel();
  void CollectCoins(int amount);
  void SpendCoins(int amount);
  void SetCarSkin(const Product& product);
  void SetEnvironmentSkin(const Product& product);
  void OnProductSelected(const Product& product);

  void NextComp();
  void RestartComp();
  void RestartPause();
  void ResumePause();
  void PauseClick();

  // Tests draw the random levels from a known sequence.
  static void seedRandom(uint32_t seed);

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<GameController>& r);

 private:
  void mendSavedState();
  void showCoins();
  int subscription_ = 0;
};

}  // namespace jam
