#pragma once
// The fixed rules of the truck missions: list modes, rewards, camera set-ups,
// device thresholds, and the build-list positions whose gameplay scenes
// behave differently (assets/BUILD_POSITIONS.md says which scene stands where).
#include <algorithm>
#include <array>

namespace missionrules {

// "GameMode": the two truck mission lists.
inline constexpr int kBeginnerMode = 0;
inline constexpr int kExtremeMode = 1;

// Vehicle kinds of a level scene (AdditivteLevelData::vechileType).
inline constexpr int kTruckKind = 0;
inline constexpr int kCarKind = 1;
inline constexpr int kForkliftKind = 2;
inline constexpr int kCraneKind = 3;

// "ControlSelect".
inline constexpr int kTouchScheme = 0;
inline constexpr int kSteeringScheme = 1;
inline constexpr int kTiltScheme = 2;

inline constexpr int kMissionReward = 2000;      // coins for a won mission
inline constexpr int kBribe = 2000;              // coins the police take
inline constexpr int kMoreMoneyReward = 3000;    // the rewarded "more money" offer
inline constexpr float kRewardCountSeconds = 2;  // the reward figure counts up in this much real time

// Truck camera: trucks 0 to 2 pull the camera in while the gas is held and
// the truck is slow; crane levels start further out and higher.
inline constexpr int kLastRaceCameraTruck = 2;
inline constexpr float kSlowVehicleSpeed = 5;
inline constexpr float kGasCameraDistance = 16.5f;
inline constexpr float kIdleCameraDistance = 25;
inline constexpr float kCraneCameraDistance = 23;
inline constexpr float kCraneCameraHeight = 7;
// The starting messages stay this long.
inline constexpr float kStartingMessageSeconds = 5;

// A forklift is followed close, as in the accident-car level.
inline constexpr float kForkliftCameraDistance = 12;
inline constexpr float kForkliftCameraHeight = 4.5f;

// Device memory thresholds, MB.
inline constexpr int kLoadAdMemoryMb = 2024;
inline constexpr int kHighQualityMemoryMb = 3500;

// Beginner levels up to this index start with the engine off and its hint shown.
inline constexpr int kLastEngineHintIndex = 8;

// The camera button is hidden at these level indices (beginner-list records).
inline constexpr std::array kNoCameraBeginnerIndices{2, 5, 8, 9, 11, 12, 14, 16, 18, 19, 21, 22};
inline constexpr std::array kNoCameraExtremeIndices{2, 3, 4, 6, 7, 9, 11, 13, 14};

// Build-list positions.
inline constexpr int kMenuPosition = 1;
inline constexpr int kNewModePosition = 37;
inline constexpr int kNewThirdModePosition = 36;
inline constexpr int kFirstCrashPosition = 35;  // crashes are registered from here on
inline constexpr std::array kMachinePanelPositions{10, 21, 22, 27, 29};
inline constexpr std::array kNoPauseButtonPositions{3, 5, 7, 8, 10, 11, 13, 15, 17, 18, 19, 20, 21, 22, 24, 25, 27, 29};
inline constexpr std::array kLongRewindPositions{20, 21};
inline constexpr int kLastBeginnerPausePosition = 15;
inline constexpr int kFirstExtremePausePosition = 16;
inline constexpr int kLastExtremePausePosition = 21;

template <class A>
bool contains(const A& list, int v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// The gameplay scene starts with a machine's own panel, not the driving controls.
inline bool startsWithMachinePanel(int position) { return contains(kMachinePanelPositions, position); }
inline bool hidesPauseButton(int position) { return contains(kNoPauseButtonPositions, position); }
inline bool registersCrashes(int position) { return position >= kFirstCrashPosition; }
inline bool keepsLongRewind(int position) { return contains(kLongRewindPositions, position); }
inline bool sendsBeginnerPause(int position) { return position <= kLastBeginnerPausePosition; }
inline bool sendsExtremePause(int position) {
  return position >= kFirstExtremePausePosition && position <= kLastExtremePausePosition;
}

}  // namespace missionrules
