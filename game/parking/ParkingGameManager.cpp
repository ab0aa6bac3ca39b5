// The parking and forklift mode manager's life: creation, the level set-up
// with the vehicle's spawn, delivery stops, the win and the failure. The
// screens' buttons and the analytics are in ParkingGameManagerScreens.cpp.
#include "game/parking/ParkingGameManager.h"

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DeviceFacts.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/ads/AdCalls.h"
#include "game/machinery/LifterController.h"
#include "game/missions/LevelDataScript.h"
#include "game/missions/MissionRules.h"
#include "game/parking/IconData.h"
#include "game/parking/LevelData.h"
#include "game/parking/ParkingVehicle.h"
#include "game/shell/Keys.h"

using engine::Time;

using missionrules::kMenuPosition;

namespace {
constexpr int kLastVehicleType = 6;      // vehicle types run 0..6
constexpr int kSmallMemoryMb = 1024;     // far plane of the second camera shortened
constexpr int kMediumMemoryMb = 2048;    // the parking ground drawn as a flat sprite
constexpr float kShortFarPlane = 100;    // m
constexpr float kTruckCameraHeight = 8;  // m, vehicle types 2..6
constexpr float kTruckCameraDistance = 18;
constexpr float kCompletePanelDelay = 1;

// Looks on the object and up through its parents. Null, for an unset reference or no body, makes
// setKinematic do nothing.
engine::Rigidbody* bodyOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->getComponentInParent<engine::Rigidbody>() : nullptr;
}
void setKinematic(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::Rigidbody* b = bodyOf(go)) b->setKinematic(on);
}
}  // namespace

LevelData* ParkingGameManager::currentLevel() const {
  // Current_Level comes from a stored setting, so it is checked before it indexes the list.
  // Callers must still test for null.
  if (Current_Level < 0 || Current_Level >= static_cast<int>(LevelScript.size())) return nullptr;
  return LevelScript[Current_Level].get();
}

// With 10 records, level 9 is the last (9 + 1 >= 10). An empty list counts as being at the last
// level too.
bool ParkingGameManager::isLastLevel() const { return Current_Level + 1 >= static_cast<int>(LevelScript.size()); }

// ---- creation and start ----------------------------------------------------------

void ParkingGameManager::awake() {
  // Covers the scene until start takes the panel away again.
  setActiveIf(LoadingPanel, true);
  game::ads::hideLargeBanner();
}

void ParkingGameManager::start() {
  setActiveIf(LoadingPanel, false);
  Time::setTimeScale(1);
  // Must come before the record is used below: true means that currentLevel() is not null. On
  // false, backToMenu has already put the loading panel back and asked for the menu, so the rest
  // is skipped.
  running_ = setUpLevel();
  if (!running_) return;
  Hits = 2;
  if (!DriveCamScript) DriveCamScript = engine::Runtime::current().findObjectOfType<engine::VehicleCamera>();

  LevelData& record = *currentLevel();
  // A record with neither flag gets no start event and no objective panel.
  if (record.ForkliftMode || record.Unlocklevels) {
    sendEvents("_start");
    if (ObjectiveMsgs) ObjectiveMsgs->setText(record.Objective_Message);
    ShowMsgPanel();
    InvokeMsgpanel();
  }
  setActiveIf(BackgroundMusic, true);
  applyControlScheme();
  if (music) music->setValueWithoutNotify(keys::Sound.get());
  // Only paints the buttons to match the stored choice; the quality itself is changed in
  // GraphicsController.
  colourGraphicsButtons(keys::Graphic.get());
}

void ParkingGameManager::backToMenu(const std::string& why) {
  engine::Log::error(why + "; back to the menu");
  running_ = false;
  setActiveIf(LoadingPanel, true);  // never an empty scene while the menu loads
  engine::SceneManager::get().loadSceneAsync(kMenuPosition);
}

// Checks the stored level and its record step by step, and each failure leaves through backToMenu
// with its own message. The order matters: spawnVehicle uses the spawn point and the vehicle
// template without testing them, so both must have passed here first.
bool ParkingGameManager::setUpLevel() {
  setMusicVolume(0.5f);
  setActiveIf(MainCamera, true);

  // A value of another type reads as the default, so a stored string or
  // float is told apart from a stored 0 by a default no level can have.
  if (keys::CurrentLevel.isSet() && engine::Prefs::getInt(keys::CurrentLevel.name, INT32_MIN) == INT32_MIN) {
    backToMenu("\"CurrentLevel\" is not a level number");
    return false;
  }
  Current_Level = keys::CurrentLevel.get();
  LevelData* record = currentLevel();
  if (!record) {
    backToMenu("This mode has no level " + std::to_string(Current_Level) + " (its last is " +
               std::to_string(static_cast<int>(LevelScript.size()) - 1) + ")");
    return false;
  }
  if (!record->Spawnpoint) {
    backToMenu("Level " + std::to_string(Current_Level) + " has no spawn point");
    return false;
  }
  // vehicleTemplate would also give null for such a type; testing the range first lets the log
  // tell a bad type from a template the scene lacks.
  if (record->vechileType < 0 || record->vechileType > kLastVehicleType) {
    backToMenu("Level " + std::to_string(Current_Level) + " asks for vehicle type " +
               std::to_string(record->vechileType) + ", not one of 0..6");
    return false;
  }
  if (!vehicleTemplate(record->vechileType)) {
    backToMenu("Level " + std::to_string(Current_Level) + ": the scene has no vehicle of type " +
               std::to_string(record->vechileType));
    return false;
  }
  // A record refused by the checks above is never switched on. The object goes on before the
  // spawn, so the vehicle arrives in a level that is already active.
  record->gameObject().setActive(true);
  if (!spawnVehicle(*record)) {
    backToMenu("Level " + std::to_string(Current_Level) + ": its vehicle could not be made");
    return false;
  }
  lightScenery(*record);
  // Shows the list index itself, so the first level reads 0.
  if (ShowCurrentLevel) ShowCurrentLevel->setText(std::to_string(Current_Level));
  return true;
}

// Types 0 and 1 share the trucks list, where Current_Truck and not the type picks the entry; types
// 2..6 have one template each.
const engine::TemplateRef* ParkingGameManager::vehicleTemplate(int type) const {
  const engine::TemplateRef* t = nullptr;
  switch (type) {
    case 0:
    case 1:
      if (Current_Truck >= 0 && Current_Truck < static_cast<int>(trucks.size())) t = &trucks[Current_Truck];
      break;
    case 2:
      t = &DriveTruck;
      break;
    case 3:
      t = &DriveTruckContianer;
      break;
    case 4:
      t = &TruckNocar;
      break;
    case 5:
      t = &TruckForklift;
      break;
    case 6:
      t = &TruckTwocar;
      break;
    default:
      break;
  }
  // Null covers both no match and a matching slot that holds no template, so a caller needs only
  // one test.
  return t && *t ? t : nullptr;
}

bool ParkingGameManager::spawnVehicle(LevelData& record) {
  const int type = record.vechileType;
  // A static flag that outlives a level, so it is written for every type and not just set for the
  // forklift. It is set before the vehicle is made, so parts that wake during the spawn already
  // read the right value.
  LifterController::forkLiftControl = type == 1;
  const engine::Transform& at = *record.Spawnpoint;
  engine::GameObject* vehicle = engine::instantiate(*vehicleTemplate(type), at.position(), at.rotation());
  if (!vehicle) return false;
  CurrentTruck = vehicle;
  // Type 0 carries a different player component from the other types. Either one is given this
  // manager and the record, which it needs to report finishes and crashes. A vehicle without its
  // component is logged, but the level still starts.
  if (type == 0) {
    if (auto* player = vehicle->getComponentInChildren<ParkingPlayerController>(true)) {
      player->GameManager_Script = this;
      player->LevelDataScript = &record;
    } else {
      engine::Log::error("The parking vehicle " + vehicle->name + " has no ParkingPlayerController");
    }
  } else if (auto* player = vehicle->getComponentInChildren<PlayerControllerScript>(true)) {
    player->GameManager_Script = this;
    player->LevelDataScript = &record;
  } else {
    engine::Log::error("The vehicle " + vehicle->name + " has no PlayerControllerScript");
  }
  // start looks for the camera only after the set-up, which is too late for giving it its target
  // here.
  if (!DriveCamScript) DriveCamScript = engine::Runtime::current().findObjectOfType<engine::VehicleCamera>();
  if (DriveCamScript) {
    DriveCamScript->setTarget(&vehicle->transform());
    // Types 0 and 1 keep the height and distance the camera has in the scene.
    if (type >= 2) {
      DriveCamScript->height = kTruckCameraHeight;
      DriveCamScript->distance = kTruckCameraDistance;
    }
  }
  return true;
}

void ParkingGameManager::lightScenery(LevelData& record) {
  // The limits are inclusive and add up. In a parking level, 1024 MB gets both the short far plane
  // and the flat ground, 2048 MB only the flat ground, and 3000 MB neither.
  const int memory = engine::DeviceFacts::memoryMb();
  if (memory <= kSmallMemoryMb && MainCamera1) MainCamera1->farClipPlane = kShortFarPlane;
  if (record.Unlocklevels && memory <= kMediumMemoryMb) {
    if (GroundPlane) GroundPlane->setEnabled(false);
    setActiveIf(GroundSprite, true);
  }
}

// Set to 0.5 at set-up and raised to 1 at the win; it changes the music source alone, not the
// player's sound setting.
void ParkingGameManager::setMusicVolume(float volume) {
  if (BackgroundMusic)
    if (auto* source = BackgroundMusic->getComponent<engine::AudioSource>()) source->volume = volume;
}

// ---- stops, the win and the failure ------------------------------------------------

void ParkingGameManager::NextStop_active() {
  LevelData* record = currentLevel();
  if (!record) return;
  const int stops = record->stopCount();
  // Only the marker of the stop just reached goes off here; the next one is switched on separately
  // by showNextStopMarker.
  if (currentbusstop >= 0 && currentbusstop < stops) setActiveIf(record->Truckstop[currentbusstop], false);
  // With 3 stops the index goes 0, 1, 2 and the third report wins. With no stops the test is 0 <
  // -1, so the first report wins at once.
  if (currentbusstop < stops - 1) {
    ++currentbusstop;
    // The finish line held the vehicle; the next stop is driven to.
    setKinematic(CurrentTruck, false);
    // PickCar may have fewer entries than there are stops; such a stop simply has no car to show.
    if (currentbusstop < static_cast<int>(record->PickCar.size())) setActiveIf(record->PickCar[currentbusstop], true);
    return;
  }
  // MissionComplete does this as well, but it returns early on a repeated report; here the vehicle
  // is held in that case too.
  setKinematic(CurrentTruck, true);
  MissionComplete();
}

void ParkingGameManager::CarActive() {
  LevelData* record = currentLevel();
  // Works on the current stop, so it has to run before NextStop_active moves the index on.
  if (record) Data::deliver(record->PickCar, record->DummyCar, currentbusstop);
}

void ParkingGameManager::showNextStopMarker() {
  LevelData* record = currentLevel();
  // Leaves the index alone: NextStop_active has already advanced it, so this is the marker of the
  // stop to drive to next.
  if (record && currentbusstop >= 0 && currentbusstop < record->stopCount())
    setActiveIf(record->Truckstop[currentbusstop], true);
}

bool ParkingGameManager::levelStartsWithForkUp() const {
  const LevelData* record = currentLevel();
  return record && record->ForkUpAtStart;
}

void ParkingGameManager::MissionComplete() {
  LevelData* record = currentLevel();
  // One win a run: a second report (a finish touched again) pays and records nothing more.
  if (!record || won_) return;
  won_ = true;
  // Crashed and MissionFail test this flag, so from here on neither has an effect; PauseBtn tests
  // won_.
  Mission_Completed = true;
  setMusicVolume(1);
  MissionComplete_Effects();
  // The finish effect has a second to itself before the panel covers the screen.
  invoke("MissionCompletePanelOn", kCompletePanelDelay);
  setKinematic(CurrentTruck, true);
  // Also sends the "_complete" event.
  raiseUnlockKey(*record);
  if (isLastLevel()) setActiveIf(NextBtn, false);
}

// Each flag raises its own key, so a record with both raises both.
void ParkingGameManager::raiseUnlockKey(const LevelData& record) {
  // Progress only ever goes up: replaying an early level keeps the later ones.
  if (record.Unlocklevels) {
    // A stored 5 with NextUnlockLevel 3 stays 5; a stored 3 with NextUnlockLevel 4 becomes 4.
    if (keys::UnlockParkLevels.get() < record.NextUnlockLevel) keys::UnlockParkLevels.set(record.NextUnlockLevel);
  }
  if (record.ForkliftMode) {
    if (keys::UnlockForkliftLevels.get() < record.NextUnlockLevel)
      keys::UnlockForkliftLevels.set(record.NextUnlockLevel);
  }
  // Outside the tests above, so a replay that unlocks nothing still reports its win.
  sendEvents("_complete");
}

void ParkingGameManager::MissionCompletePanelOn() {
  setActiveIf(MissionCompletePanel, true);
  game::ads::showBottomLeftLargeBanner();
}

void ParkingGameManager::MissionComplete_Effects() {
  if (LevelData* record = currentLevel()) setActiveIf(record->FinishEffect, true);
}

void ParkingGameManager::MissionFail() {
  // A win stands: a bump after the finish line does not turn it into a loss.
  if (Mission_Completed || failed_) return;
  // Keeps further crash reports from opening the panel again, and blocks PauseBtn.
  failed_ = true;
  setActiveIf(missionFail_Panel, true);
  setKinematic(CurrentTruck, true);
  game::ads::showBottomLeftLargeBanner();
}

// Counts each obstacle once, however often it is hit: two bumps into one cone take Hits from 2 to
// 1, and a second cone takes it to 0. Hits does not end the level here; failure comes in through
// MissionFail.
void ParkingGameManager::Crashed(engine::GameObject* obj) {
  if (Mission_Completed || !usecrash || !obj) return;
  bool known = false;
  for (const auto& seen : collidingObjects)
    if (seen.get() == obj) known = true;
  if (!known) {
    collidingObjects.emplace_back(obj);
    --Hits;
  }
  if (auto* marker = obj->getComponent<IconData>()) {
    // Without an icon template or a target the obstacle still blinks.
    if (CrashIcon && marker->TargetPosition) {
      if (engine::GameObject* icon = engine::instantiate(CrashIcon, marker->TargetPosition.get()))
        icon->transform().setLocalPosition({0, 0, 0});
    }
    marker->StartRendering();
  }
  // The parking truck shows its own hits left (the ones that fail the level);
  // this count of distinct obstacles would read as fewer hits left than it has.
  const LevelData* record = currentLevel();
  if (HitsText && !(record && record->vechileType == 0)) HitsText->setText(std::to_string(Hits));
}
