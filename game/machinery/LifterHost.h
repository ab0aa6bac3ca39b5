#pragma once
// What a mode manager other than the truck missions' offers the joystick
// forklift: the parking and forklift mode's manager implements it on its own
// component. The forklift finds it in the scene when it starts and calls it
// beside the truck-mission manager (either may be missing).
class LifterHost {
 public:
  virtual ~LifterHost() = default;
  // The fork joystick and its hint are shown.
  virtual void ForkJoystickTrue() = 0;
  // The set-down hint is shown.
  virtual void FingerdownAnim() = 0;
  // The level's guide box goes.
  virtual void ColliderBoxhide() = 0;
  // A load is on the forks: the marker of the stop it goes to comes on.
  virtual void showNextStopMarker() = 0;
  // The current level begins with the carriage up.
  virtual bool levelStartsWithForkUp() const = 0;
};
