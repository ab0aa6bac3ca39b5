#pragma once
// The animal rescue scene's manager: the scene holds all eight levels, and
// the manager switches on the one that "SelectedLevel" names. It owns the
// three control rigs a level hands the player from phase to phase (the rifle
// for shooting, the crane, the rescue truck), the cutscene camera, the music
// and the animal sound sources, and it publishes the running level and
// transport scripts for the animals and the truck to reach.
//
// A stored level outside 0..7, or not a whole number, plays the first level
// with a log line, rather than leaving an empty scene the player cannot get
// out of but through the pause panel.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/animals/AnimalRescueLink.h"
#include "game/machinery/CraneRescueLink.h"

namespace engine {
class AudioSource;
class LaserPointer;
class RifleRig;
class VehicleController;
template <class T>
class Reflector;
}  // namespace engine

class MobileCraneController;
class RescueLevel;
class TransportLevel;
class DrivePlayerController;
class RescueRifle;

class GameManagerRescue : public engine::Component {
 public:
  static constexpr int kLevelCount = 8;

  std::vector<engine::Ref<engine::GameObject>> Levels;
  engine::Ref<engine::GameObject> activeCamera;
  engine::Ref<engine::GameObject> shootingControl;
  engine::Ref<engine::GameObject> shooter;
  engine::Ref<engine::GameObject> shootingCamera;
  engine::Ref<engine::RifleRig> fpsInputController;
  engine::Ref<engine::LaserPointer> laserpoint;
  engine::Ref<engine::GameObject> craneControl;
  engine::Ref<MobileCraneController> crane;
  engine::Ref<engine::GameObject> craneCamera;
  engine::Ref<engine::GameObject> driveController;
  engine::Ref<engine::VehicleController> drivePlayer;
  engine::Ref<DrivePlayerController> drivePlayerControl;
  engine::Ref<engine::GameObject> driveCamera;
  engine::Ref<engine::GameObject> cutsceneCamera;
  engine::Ref<RescueLevel> currentRescueLevel;
  engine::Ref<TransportLevel> currentTransportLevel;
  engine::Ref<engine::AudioSource> bgMusic;
  engine::Ref<engine::AudioSource> animal_AD;
  engine::Ref<engine::AudioSource> animalHit_Ad;

  static GameManagerRescue* Instance;

  void CutSceneToShootingControl();
  void SetShooterPosition(engine::GameObject* pose);
  void SetShooterParent(engine::GameObject* parent);
  void SetCranePosition(engine::GameObject* pose);

  // The level that plays this run (after the range check).
  int playingLevel() const { return playing_; }

  void awake() override;
  void start() override;
  void onDestroy() override;
  static void reflect(engine::Reflector<GameManagerRescue>& r);

 private:
  // What the crane and its tutorial reach of this scene (CraneRescueLink.h).
  struct Host : CraneRescueHost {
    GameManagerRescue* gm = nullptr;
    engine::GameObject* craneCanvas() override;
    engine::GameObject* craneCamera() override;
    MobileCraneController* crane() override;
    CraneUI* craneUI() override;
  };
  Host host_;
  // What the animals reach of this scene (AnimalRescueLink.h).
  struct Animals : AnimalRescueHost {
    GameManagerRescue* gm = nullptr;
    AnimalRescueLevel* currentRescueLevel() override;
    engine::AudioSource* animal_AD() override;
    engine::AudioSource* animalHit_Ad() override;
  };
  Animals animals_;
  int playing_ = -1;
};
