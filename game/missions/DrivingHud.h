#pragma once
// Small parts of the driving display that stand between its widgets and the
// vehicle the mission spawns (which the scene file cannot name):
//
//   EngineStartButton  the engine-start hint's button: starts the engine of
//                      the vehicle the player drives and lets the hint go
//                      (before a vehicle is out it does nothing). The hint
//                      shows only while the player could drive: a vehicle
//                      is out under the player's control with its engine off.
//   SteeringWheelView  shows the on-screen steering wheel while the chosen
//                      control scheme is the steering wheel, turned as the
//                      vehicle steers, whatever steers it.
//   DrivingKeyBindings on the display's canvas: when the mission starts, the
//                      key-bound buttons beneath it answer the driving keys
//                      the player chose (game/shell/DrivingKeys.h), so their
//                      key hints name those keys.
//   Speedometer        the speed of the vehicle the player drives in km/h
//                      and its drive: D forward, R reverse, N neutral or
//                      engine off.
//   RewindPanel        on a truck's crash panel: once the crash is registered
//                      it offers the rewind slider and the play button; play
//                      resumes the mission (GameManagerzz::DElayPlay), frees the
//                      truck's body and closes the panel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
class Text;
}  // namespace engine

class EngineStartButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Hint;  // switched off once the engine runs

  void StartEngine();
  void lateUpdate() override;  // after the frame's spawns, so the hint is right when drawn
  static void reflect(engine::Reflector<EngineStartButton>& r);
};

class DrivingKeyBindings : public engine::Component {
 public:
  void start() override;
  static void reflect(engine::Reflector<DrivingKeyBindings>& r);
};

class Speedometer : public engine::Component {
 public:
  engine::Ref<engine::Text> SpeedText;
  engine::Ref<engine::Text> GearText;

  // "D", "R" or "N" for a gear (-1 reverse, 0 neutral) and the engine state.
  static const char* driveLetter(int gear, bool engineRunning);
  void update() override;
  static void reflect(engine::Reflector<Speedometer>& r);
};

class SteeringWheelView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Wheel;

  void update() override;
  static void reflect(engine::Reflector<SteeringWheelView>& r);
};

class RewindPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RewindControls;  // the slider and the play button

  void Play();
  void Restart();
  void update() override;
  static void reflect(engine::Reflector<RewindPanel>& r);
};
