/*
 * Shows the result of a shot in two independent ways. RifleScore keeps the running total, rewrites
 * its texts when points arrive and lets update() hide the last shot's line once its time is up.
 * ActionCamera remembers a target and a deadline in LookAt, then lateUpdate() follows the target
 * until the deadline and switches the camera off.
 */
#include "engine/kits/RifleScore.h"

#include <cmath>

#include "engine/core/Compiler.h"
#include "engine/core/Motion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace engine {

TRUCKGAME_GCC12_STRING_APPEND_BEGIN
void RifleScore::AddScore(int points, float distance, int suffix) {
  // The total is updated before the early return, so scoring works without a last-shot text.
  score += points;
  show();
  if (!lastShotText) return;
  std::string line = "+" + std::to_string(points);
  // Rounded to whole metres, 84.4 giving "84 m". The one-argument overload passes 0, which leaves
  // the distance out.
  if (distance > 0) line += "  " + std::to_string(static_cast<int>(std::lround(distance))) + " m";
  if (suffix > 0) line += "  x" + std::to_string(suffix);
  lastShotText->setText(line);
  lastShotText->gameObject().setActive(true);
  shotShownAt_ = static_cast<float>(Time::time());
}
TRUCKGAME_GCC12_STRING_APPEND_END

void RifleScore::start() {
  show();
  if (lastShotText) lastShotText->gameObject().setActive(false);
}

void RifleScore::update() {
  // -1 means no line is showing. A new shot overwrites the time, so its line gets the full
  // duration.
  if (shotShownAt_ >= 0 && Time::time() - shotShownAt_ >= shotSeconds) {
    shotShownAt_ = -1;
    if (lastShotText) lastShotText->gameObject().setActive(false);
  }
}

TRUCKGAME_GCC12_STRING_APPEND_BEGIN
void RifleScore::show() {
  if (scoreText) scoreText->setText("Score: " + std::to_string(score));
}
TRUCKGAME_GCC12_STRING_APPEND_END

void RifleScore::reflect(Reflector<RifleScore>& r) {
  r.field("scoreText", &RifleScore::scoreText)
      .field("lastShotText", &RifleScore::lastShotText)
      .field("shotSeconds", &RifleScore::shotSeconds)
      .field("score", &RifleScore::score);
}
REGISTER_COMPONENT(RifleScore)

void ActionCamera::LookAt(GameObject* target) {
  // A null target leaves a close-up that is already running untouched.
  if (!target || !actionCamera) return;
  target_ = &target->transform();
  until_ = static_cast<float>(Time::time()) + seconds;
  actionCamera->setEnabled(true);
  // Places the camera at once, so it is not left at its previous pose after being enabled.
  lateUpdate();
}

void ActionCamera::lateUpdate() {
  if (!target_) return;
  if (!actionCamera || Time::time() >= until_) {
    target_ = {};
    if (actionCamera) actionCamera->setEnabled(false);
    return;
  }
  const Transform& t = *target_;
  Transform& cam = actionCamera->transform();
  // Only the target's heading turns the offset, so a target that tips over does not swing the
  // camera. Facing half a turn round, the default offset becomes (-2.5, 1.5, -3.5). The position
  // must be set before the rotation, which is worked out from it.
  cam.setPosition(t.position() + yawRotation(t.eulerAngles().y) * offset);
  cam.setRotation(lookRotation(t.position() - cam.position()));
}

void ActionCamera::reflect(Reflector<ActionCamera>& r) {
  r.field("actionCamera", &ActionCamera::actionCamera)
      .field("offset", &ActionCamera::offset)
      .field("seconds", &ActionCamera::seconds)
      .method("LookAt", &ActionCamera::LookAt);
}
REGISTER_COMPONENT(ActionCamera)

}  // namespace engine
