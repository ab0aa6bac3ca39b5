#pragma once
// Two level props: hitching a loose trailer to the truck, and a sky drawn at
// random when the level starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class RenderSettings;
class VehicleCamera;
template <class T>
class Reflector;
}  // namespace engine

// The loose trailer's hitching place. While the trailer to hitch stands
// within 20 degrees of `VehicleFixedValue`, the truck (tag "PlayerTruck")
// driving into the volume brings the hitch button; leaving takes it away.
// The hitch swaps the loose trailer for the one on the truck, hands the car
// camera back to its follow camera and shows the way on.
class TraileChainScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ChainVehicle;    // the loose trailer
  engine::Ref<engine::GameObject> TrailerVehicle;  // the hitched trailer, switched on at the hitch
  engine::Ref<engine::GameObject> TempTrailerVehicle;
  float VehicleFixedValue = 0;  // degrees
  engine::Ref<engine::GameObject> ChainTrailerBtn;
  engine::Ref<engine::GameObject> MoveForwardMsg;
  engine::Ref<engine::GameObject> LevelClearCollider;
  engine::Ref<engine::GameObject> CarCamera;
  engine::Ref<engine::VehicleCamera> CarCameraFollow;
  engine::Ref<engine::GameObject> CamTarget;

  // The hitch button.
  void ChainTrailerBtn_Click();
  void CamChange();
  void DestroyChain();

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  static void reflect(engine::Reflector<TraileChainScript>& r);

 private:
  float windowLow_ = 0, windowHigh_ = 0;
};

// Draws one of the skies 0 to 6 a tenth of a second after it starts (drawing
// again while the number equals the last one); sky 0 brings the water and the
// mountains, the others hide them. A sky is a disabled RenderSettings whose
// colours and fog are copied into the scene's lit settings.
class RandomSkyScript : public engine::Component {
 public:
  std::vector<engine::Ref<engine::RenderSettings>> skyboxes;
  engine::Ref<engine::GameObject> Water;
  engine::Ref<engine::GameObject> mountains;
  static int LastSavedCheckPoint;

  void ChooseSky();
  void start() override;
  static void reflect(engine::Reflector<RandomSkyScript>& r);
};
