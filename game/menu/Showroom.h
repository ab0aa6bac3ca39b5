#pragma once
// The props of the truck showroom and the menu background:
//  - TruckSel: the showroom camera, gliding to the stand of the truck on show;
//  - SmoothFollowMenu: a camera that trails a target at a distance and height;
//  - TruckRotation: a turntable, -20 degrees a second about its vertical axis;
//  - ColorChanger: repaints the parts of a model drawn in chosen paints;
//  - TrailerModelSel: shows the trailer model of the truck chosen in the
//    alternative menu.
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class Transform;
template <class T>
class Reflector;
}  // namespace engine

class CarCarrierMenu;

class TruckSel : public engine::Component {
 public:
  static constexpr float kTurnRate = 9;  // slerp factor per second

  engine::Ref<CarCarrierMenu> MainMenuScript;
  engine::Ref<engine::Transform> TransTruckModel1, TransTruckModel2, TransTruckModel3, TransTruckModel4;
  engine::Ref<engine::Transform> LookTruckModel1, LookTruckModel2, LookTruckModel3, LookTruckModel4;
  float speed = 0;                                 // units per second
  engine::Ref<engine::Transform> turnedTransform;  // its own transform when not set

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<TruckSel>& r);
};

class SmoothFollowMenu : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 10;
  float height = 5;
  float rotationDamping = 0;
  float heightDamping = 0;

  void fixedUpdate() override;
  void lateUpdate() override;
  static void reflect(engine::Reflector<SmoothFollowMenu>& r);

 private:
  float wantedYaw_ = 0;
  float wantedHeight_ = 0;
  bool wanted_ = false;
};

class TruckRotation : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = -20;
  void update() override;
  static void reflect(engine::Reflector<TruckRotation>& r);
};

class ColorChanger : public engine::Component {
 public:
  bool randomcolor = true;
  engine::Color wantedColor{1, 0, 0, 1};
  // The paints to repaint: a part is repainted when the colour it was made
  // with is one of these.
  std::vector<engine::Color> paintMat;

  void Change();
  void start() override;
  ColorChanger() { skipFrameCalls(); }
  static void reflect(engine::Reflector<ColorChanger>& r);

 private:
  engine::Color paintOf(engine::MeshRenderer& r);
  std::vector<std::pair<engine::Ref<engine::MeshRenderer>, engine::Color>> madeWith_;
};

class TrailerModelSel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TruckModel1, TruckModel2, TruckModel3, TruckModel4, TruckModel5;
  void start() override;
  TrailerModelSel() { skipFrameCalls(); }
  static void reflect(engine::Reflector<TrailerModelSel>& r);
};
