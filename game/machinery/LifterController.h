#pragma once
// The joystick forklift's forks: the carriage (`fork`) goes up and down its
// local Y between minDownLimit and maxUpLimit, the two arms spread and narrow
// along their local X, and a load tagged "PickableObj" that rests on both
// arms is picked up (it becomes a kinematic child of the carriage). The
// forklift itself is driven by the vehicle controller.
//
// Controls, read every frame: the fork joystick's axes "VerticalFork" (up
// raises) and "HorizontalFork" (left spreads, right narrows), each -1..1; the
// keys I / K (raise / lower) and J / L (spread / narrow); the gamepad's right
// stick. Whichever is pushed furthest counts. One motion at a time: the
// stick's rows are tried in the order lower, raise, spread, narrow; a
// diagonal or the centre stops the fork. The motion itself runs in the
// physics step. ForkCamClick (the fork-camera button, key V, gamepad RB)
// switches the close-up camera of the fork on or off.
//
// The forklift's trigger messages, by the other object's tag, in this order:
// "WheelCameraView" (the vehicle camera's wheel view, once a scene),
// "truckloadingBody" (the fork stops while it is not being raised; leaving
// lets it go again), "Forkcontrol" (the managers show the fork joystick),
// "PickableObj" (the pick-up), "ObjectOn" (the drop place, with a load: the
// forklift is held there and the set-down hint shown), "NewSecCam" (empty
// forks: fork camera on, the guide box goes). Leaving "secondcam" with a load
// switches the fork camera off. The fork never lets a load go: the delivery
// volumes of the modes take it (ForkLoad::loadDelivered).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/missions/ForkLoad.h"

namespace engine {
class AudioSource;
class Collider;
class MeshRenderer;
class Rigidbody;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class Colliders;
class GameManagerzz;
class LifterHost;

class LifterController : public engine::Component, public ForkLoad {
 public:
  bool upButtonClicked = false;
  bool downButtonClicked = false;
  bool ExpandBool = false;
  bool InwardBool = false;
  bool forksoundRunning = false;
  bool forkCanMove = true;
  static bool OnceTrueCamAngle;  // the wheel view was taken once in this scene
  static bool forkLiftControl;   // a forklift is the player's vehicle
  engine::Ref<engine::AudioSource> forkSound;
  engine::Ref<engine::Transform> fork;  // the carriage
  engine::Ref<engine::Transform> forkLeftArm;
  engine::Ref<engine::Transform> forkRightArm;
  float forkTempPositionY = 3;  // not read
  float upDownRate = 0.05f;     // carriage, units per second
  float controlActiveUp = 2;    // not read
  engine::Ref<engine::GameObject> ray1Pos;
  engine::Ref<engine::GameObject> ray2Pos;
  float raycastLength = 1.8f;
  engine::Ref<engine::MeshRenderer> fork1;
  engine::Ref<engine::MeshRenderer> fork2;
  engine::Color BodyMat{0.45f, 0.46f, 0.5f, 1};
  engine::Color greemMat{0.2f, 0.85f, 0.3f, 1};
  float maxUpLimit = 3.47f;
  float maxUpLimit1 = 2.8f;  // start height of levels that begin with the fork up
  float minDownLimit = 1.487f;
  float maxupFork = 2.8f;             // not read
  float maxExpandLimit = 0.45f;       // right arm's local X, spread
  float minContractLimit = 0.2f;      // right arm's local X, narrowed
  float expandCounterAdd = 0.00008f;  // arm step per physics step
  float inwardCounterAdd = 0.00008f;
  int counter = 0;
  int inwardCounter = 33;
  int expandCounter = 12;
  engine::Ref<engine::Component> GameManager_Script;  // the other mode's manager (a LifterHost)
  engine::Ref<GameManagerzz> Game_managers;
  engine::Ref<engine::GameObject> Forkcamera;
  engine::Ref<engine::GameObject> TargetPos;  // found at start, not used further
  engine::Ref<engine::GameObject> DriveCam;
  bool CarpickUp = false;
  engine::Ref<Colliders> CarCollider;
  float y = 0;
  float x = 0;
  engine::Ref<engine::GameObject> tempTriggerGo;

  // The fork-camera button.
  void ForkCamClick();

  // ForkLoad.
  bool carriesLoad() const override { return CarpickUp; }
  void loadDelivered() override { CarpickUp = false; }

  // The joystick reading of one frame (also what update() does with the controls).
  void readJoystick(float horizontal, float vertical);
  // One physics step of the fork motion.
  void stepFork(float step);
  // What touching and leaving a volume does.
  void entered(engine::Collider& other);
  void left(engine::Collider& other);
  // Whether a load's body lies on both arms.
  bool restsOnForks(const engine::Rigidbody& load) const;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override { entered(other); }
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override { left(other); }
  static void reflect(engine::Reflector<LifterController>& r);

 private:
  enum class Motion { None, Lower, Raise, Spread, Narrow };
  void choose(Motion m);
  Motion motion() const;
  bool atLimit(Motion m) const;
  void sound(bool on);
  void alignArms();
  void pickUp(engine::Collider& touching);
  void dropPlace();
  void showNextStop();
  void findManagers();
  LifterHost* host() const;
  engine::Rigidbody* ownBody() const;

  engine::Ref<engine::GameObject> carried_;               // the load that counts (CarpickUp)
  engine::Ref<engine::Collider> loadCollider_;            // the load's collider switched off at the pick-up
  std::vector<engine::Ref<engine::Collider>> loadParts_;  // its other solid parts, off while carried
  engine::Ref<engine::GameObject> refused_;               // the last load logged as not resting on the forks
};
