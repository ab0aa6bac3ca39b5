#pragma once
// The rifle kit's first-person rig: a rifle that the player looks through,
// aims, zooms and fires; its darts fly as fast rays and hand their hit to
// whatever the struck object offers as a damage target.
//
// The rig sits on its root object (turned about Y for the heading) with a
// pitch pivot below it (turned about X) that carries the camera and the
// rifle. Aim, all in degrees from the pose the rig woke in, within the
// yaw/pitch limits:
//   - a drag pad (the on-screen drag area, or the mouse dragged across it):
//     `dragDegrees` per canvas unit;
//   - the gamepad's sticks and the arrow keys or W/A/S/D: `turnSpeed` degrees
//     a second at full deflection;
//   - the operations AimYaw / AimPitch (absolute) and AimBy (relative).
// Zoom narrows the camera from `fieldOfView` to between `zoomWideFov` and
// `zoomNarrowFov` (the zoom level 0..1 picks where, from the zoom slider);
// while zoomed, aiming turns slower by the same factor, the scope overlay
// shows and the rifle model hides. Z or the pad's X toggles the zoom, Q/E or
// the shoulder buttons move the zoom level. Space, F, the pad's A or right
// trigger fire. Below a time scale of 0.01 (a pause) the rig reads no keys,
// sticks or drags.
//
// A dart leaves the camera along its line of sight at `dartSpeed` and moves
// each frame as a ray from a little behind where it was to where it is now
// (trigger volumes are passed through). On a hit it looks for a Damageable on the struck
// object or the nearest of its ancestors and calls ApplyDamage with the
// rig's damage, the dart's velocity, the struck part and the distance from
// the muzzle. A dart that strikes something without one logs one line and
// plays the rig's fallback sound; one that flies `range` metres is gone.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

class AudioSource;
class Camera;
class DragPad;
class Slider;
class Transform;
template <class T>
class Reflector;

// What a dart can put down: the struck object's damage operation.
class Damageable {
 public:
  virtual ~Damageable() = default;
  // `velocity` is the dart's (m/s), `hit` the struck part, `distance` metres
  // from the muzzle. True when the target is down after the hit.
  virtual bool ApplyDamage(int damage, glm::vec3 velocity, GameObject* hit, float distance) = 0;
};

// The first Damageable on `go` or on the nearest ancestor that has one.
Damageable* findDamageable(GameObject& go);

class RifleRig : public Component {
 public:
  // Aim
  Ref<Transform> pitchPivot;  // turned about X; the rig's own object turns about Y
  Ref<Camera> aimCamera;      // the view through the rifle; darts leave along its forward
  Ref<DragPad> dragPad;       // optional: the on-screen drag area
  float dragDegrees = 0.06f;  // degrees of turn per canvas unit dragged
  float turnSpeed = 45;       // degrees/s at full stick or a held key
  float yawLimit = 70;        // degrees either side of the rest heading
  float pitchUp = 25, pitchDown = 30;
  bool keyboardAim = true;  // arrows, W/A/S/D and the pad's sticks
  // Zoom
  float fieldOfView = 60;  // degrees, unzoomed
  float zoomWideFov = 30, zoomNarrowFov = 8;
  float zoomLevel = 0.5f;        // 0..1 between the wide and the narrow zoom
  float zoomSeconds = 0.2f;      // time the lens takes to change
  Ref<Slider> zoomSlider;        // optional: its value (0..1) is the zoom level
  Ref<GameObject> scopeOverlay;  // shown while zoomed
  Ref<GameObject> rifleModel;    // the rifle in view, hidden while zoomed
  // Darts
  int dartDamage = 40;
  float dartSpeed = 150;  // m/s
  float range = 400;      // m a dart flies before it is gone
  float reloadSeconds = 0.8f;
  TemplateRef dartTemplate;  // optional look of a dart in flight
  float stuckSeconds = 3;    // a dart stays in what it hit this long
  // Sound
  Ref<AudioSource> audioSource;
  AudioClipPtr shootSound;
  AudioClipPtr fallbackHitSound;  // a hit on something that takes no damage
  // Raised when the zoom goes on or off, and when a dart leaves the rifle.
  Event<> onZoom;
  Event<> onShoot;

  // Button and slider operations.
  void Fire();
  void Zoom();  // toggles
  void ZoomIn();
  void ZoomOut();
  void SetZoom(float level);  // the zoom slider's value, 0..1
  void AimYaw(float degrees);
  void AimPitch(float degrees);
  void AimBy(glm::vec2 degrees);  // x: yaw to the right, y: pitch up

  bool isZoomed() const { return zoomed_; }
  bool canFire() const;
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  int dartsInFlight() const { return static_cast<int>(darts_.size()); }
  // Where the crosshair looks from and along (the aim camera, else the pivot).
  glm::vec3 aimOrigin() const;
  glm::vec3 aimDirection() const;

  void awake() override;
  void onDisable() override;
  void update() override;
  static void reflect(Reflector<RifleRig>& r);

 private:
  struct Dart {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    glm::vec3 muzzle{0};
    float travelled = 0;
    Ref<GameObject> look;
  };
  void readInput(float dt);
  void applyAim();
  void flyDarts(float dt);
  void strike(const Dart& dart, GameObject& part, const glm::vec3& point);
  void setZoomed(bool on);
  float targetFov() const;
  void play(const AudioClipPtr& clip);

  glm::quat restYaw_{1, 0, 0, 0}, restPitch_{1, 0, 0, 0};
  float yaw_ = 0, pitch_ = 0;
  bool zoomed_ = false;
  bool triggerWasDown_ = false;
  float fov_ = 60;
  float lastShot_ = -1e9f;
  std::vector<Dart> darts_;
};

}  // namespace engine
