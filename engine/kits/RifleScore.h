#pragma once
// The rifle kit's score display and its action camera.
//
// RifleScore adds up the scores the targets hand it and shows the total in
// its text ("Score: 120"); the last shot's line ("+10  84 m") shows in
// `lastShotText` for `shotSeconds`. A suffix above 0 marks a special shot
// and is written after the distance ("+10  84 m  x2").
//
// ActionCamera shows a short close-up of something that was hit: LookAt
// switches its camera on at `offset` from the target (in the target's
// heading), keeps it looking at the target and switches it off after
// `seconds`. Its camera should have a higher depth than the rig's.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Text;
class Transform;
template <class T>
class Reflector;

class RifleScore : public Component {
 public:
  Ref<Text> scoreText;
  Ref<Text> lastShotText;
  float shotSeconds = 2;
  int score = 0;

  void AddScore(int points, float distance, int suffix);
  void AddScore(int points) { AddScore(points, 0, 0); }

  void start() override;
  void update() override;
  static void reflect(Reflector<RifleScore>& r);

 private:
  void show();
  float shotShownAt_ = -1;
};

class ActionCamera : public Component {
 public:
  Ref<Camera> actionCamera;
  glm::vec3 offset{2.5f, 1.5f, 3.5f};
  float seconds = 2;

  void LookAt(GameObject* target);
  bool isShowing() const { return static_cast<bool>(target_); }

  void lateUpdate() override;
  static void reflect(Reflector<ActionCamera>& r);

 private:
  Ref<Transform> target_;
  float until_ = 0;
};

}  // namespace engine
