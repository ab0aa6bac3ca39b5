/*
 * Turns held button values into crane motions and shows which part is being moved. startOperating
 * stores the value, highlights the part and sets playerNeedsSomething; fixedUpdate then passes the
 * value to applyMotion every physics step until the flag is cleared. Inititate has to come first,
 * or the buttons highlight without moving anything. canvasButtonValue and tempMaterial tie a press
 * to its release: the one says which parts to restore, the other how they looked. Loads and the
 * guide line are handled beside this, and resetCrane folds the boom over several frames.
 */
#include "game/machinery/MobileCraneController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/MeshRenderer.h"
#include "game/machinery/CS_Pickable.h"
#include "game/machinery/CraneGeometry.h"
#include "game/machinery/CraneRescueLink.h"
#include "game/machinery/LineRendererArrow.h"
#include "game/machinery/RopeControllerSimple.h"

namespace mobilecrane {
// A section of the telescope and its travel along its parent's X. Not in the
// anonymous namespace: the reset routine's coroutine frame holds these, and GCC
// warns (-Wsubobject-linkage) about a frame type with internal-linkage members
// when this file is compiled inside a unity batch.
struct Section {
  engine::GameObject* part;
  float forward;
  float backward;
};
}  // namespace mobilecrane

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kBoomAxis{0, 0, 1};

void slideX(engine::GameObject& part, float by) {
  glm::vec3 p = part.transform().localPosition();
  p.x += by;
  part.transform().setLocalPosition(p);
}

// Takes null, unlike slideX: the feet motions test only feet1 before moving both.
void slideY(engine::GameObject* part, float by) {
  if (!part) return;
  glm::vec3 p = part->transform().localPosition();
  p.y += by;
  part->transform().setLocalPosition(p);
}

float localX(const engine::GameObject& part) { return part.transform().localPosition().x; }

}  // namespace

void CraneMaterial::reflect(engine::Reflector<CraneMaterial>& r) {
  r.field("color", &CraneMaterial::color)
      .field("mainTexture", &CraneMaterial::mainTexture)
      .field("_Outline", &CraneMaterial::_Outline);
}

// ---- lifecycle ---------------------------------------------------------------------

void MobileCraneController::awake() { materialToBeChangeWith._Outline = kOutlineWidth; }

void MobileCraneController::start() {
  // playerNeedsSomething is a reflected field, so it is cleared here in case it was stored as
  // true.
  playerNeedsSomething = false;
  feetLiftSound = get<engine::AudioSource>();
  // The crane's own rope first, so that two cranes in one scene keep theirs.
  RopeControllerSimple* own = getInChildren<RopeControllerSimple>(true);
  coilScript = own ? own : engine::Runtime::current().findObjectOfType<RopeControllerSimple>();
  std::string missing;
  // A missing part is only reported, as each motion tests its own part. Without arm2 and hook the
  // list reads "arm2, hook".
  const std::pair<const char*, const engine::Ref<engine::GameObject>*> parts[] = {
      {"body", &body}, {"arm1", &arm1},   {"arm2", &arm2},   {"arm3", &arm3},
      {"arm4", &arm4}, {"feet1", &feet1}, {"feet2", &feet2}, {"hook", &hook}};
  for (const auto& [name, ref] : parts)
    if (!*ref) missing += std::string(missing.empty() ? "" : ", ") + name;
  if (!missing.empty())
    engine::Log::error("The crane " + gameObject().name + " has no " + missing + ": those motions do nothing");
  if (!coilScript)
    engine::Log::error("The crane " + gameObject().name + " has no rope: the hook cannot be raised or lowered");
}

void MobileCraneController::fixedUpdate() {
  if (isInitiated && playerNeedsSomething) applyMotion(canvasButtonValue, engine::Time::fixedDeltaTime());
}

// ---- the motions --------------------------------------------------------------------

float MobileCraneController::boomAngle() const {
  if (!arm1) return 0;
  // For a turn about Z alone the quaternion's z is the sine of half the angle, so z = 0.5 gives 60
  // degrees. The clamp keeps a value rounded just past 1 from making asin return NaN.
  return glm::degrees(2.f * std::asin(std::clamp(cranegeo::hingeZ(arm1->transform()), -1.f, 1.f)));
}

void MobileCraneController::applyMotion(int value, float step) {
  switch (value) {
    case 1:
    case 2:
      if (body) body->transform().rotate(kUp, (value == 1 ? -1.f : 1.f) * bodyTorqueValue * step);
      break;
    case 3:
      // Comparing z values works because z grows with the angle over the boom's range. The test
      // precedes the move, so at 6 degrees a second and a 0.02 s step the boom can end up to 0.12
      // degrees past the limit.
      if (arm1 && cranegeo::hingeZ(arm1->transform()) < cranegeo::hingeZFor(arm1UpLimit))
        arm1->transform().rotate(kBoomAxis, arm1TorqueValue * step);
      break;
    case 4:
      if (arm1 && cranegeo::hingeZ(arm1->transform()) > cranegeo::hingeZFor(arm1DownLimit))
        arm1->transform().rotate(kBoomAxis, -arm1TorqueValue * step);
      break;
    case 5:
    case 6: {
      const mobilecrane::Section sections[] = {{arm2.get(), arm2ForwardLimit, arm2BackwardLimit},
                                               {arm3.get(), arm3ForwardLimit, arm3BackwardLimit},
                                               {arm4.get(), arm4ForwardLimit, arm4BackwardLimit}};
      // The three sections are tested in the same call, so they travel together and each rests
      // once past its own limit. The slide is a fixed distance per call, not scaled by step: with
      // 0.05 per call and a limit of 11.53, a section at 11.50 goes to 11.55 and stays there.
      for (const mobilecrane::Section& s : sections) {
        if (!s.part) continue;
        if (value == 5 && localX(*s.part) < s.forward) slideX(*s.part, arm4AddForceValue);
        if (value == 6 && localX(*s.part) > s.backward) slideX(*s.part, -arm4AddForceValue);
      }
      break;
    }
    case 7:
      // feet1 decides for both feet, so the height difference between them does not change.
      if (feet1 && feet1->transform().localPosition().y > feetDownLimit) {
        slideY(feet1.get(), -kFeetDownStep);
        slideY(feet2.get(), -kFeetDownStep);
      }
      break;
    case 8:
      // From 0.08 the feet rise in five steps to 0.58, since 0.48 is still under the default limit
      // of 0.5.
      if (feet1 && feet1->transform().localPosition().y < feetUpLimit) {
        slideY(feet1.get(), kFeetUpStep);
        slideY(feet2.get(), kFeetUpStep);
      }
      break;
    case 9:
    case 10:
      if (coilScript) {
        coilScript->ropeLength += (value == 9 ? 1.f : -1.f) * kRopeSpeed * step;
        coilScript->UpdateSpring();
      }
      break;
    default:
      break;
  }
}

// ---- buttons and the highlight ------------------------------------------------------------

std::vector<engine::GameObject*> MobileCraneController::highlightedParts(int value) const {
  // Values 9 and 10 give an empty list, so the rope buttons highlight nothing; 5 and 6 mark only
  // arm4 although three sections move.
  std::vector<engine::GameObject*> out;
  auto add = [&](const engine::Ref<engine::GameObject>& p) {
    if (p) out.push_back(p.get());
  };
  if (value == 1 || value == 2) add(body);
  else if (value == 3 || value == 4) add(arm1);
  else if (value == 5 || value == 6) add(arm4);
  else if (value == 7 || value == 8) add(feet1), add(feet2);
  return out;
}

void MobileCraneController::applyHighlight(int value) {
  const auto parts = highlightedParts(value);
  if (parts.empty()) return;
  // Saves the look of the first part only; the feet share it, so both get feet1's colour and
  // texture back on release.
  if (engine::MeshRenderer* first = cranegeo::rendererOf(*parts.front())) {
    tempMaterial.color = first->color;
    tempMaterial.mainTexture = first->texture;
  }
  // The highlight borrows the saved texture, so what sets it apart is the colour.
  materialToBeChangeWith.mainTexture = tempMaterial.mainTexture;
  for (engine::GameObject* p : parts)
    if (engine::MeshRenderer* r = cranegeo::rendererOf(*p)) {
      r->color = materialToBeChangeWith.color;
      r->texture = materialToBeChangeWith.mainTexture;
    }
}

void MobileCraneController::restoreHighlight(int value) {
  for (engine::GameObject* p : highlightedParts(value))
    if (engine::MeshRenderer* r = cranegeo::rendererOf(*p)) {
      r->color = tempMaterial.color;
      r->texture = tempMaterial.mainTexture;
    }
}

void MobileCraneController::startOperating(int value) {
  // A press may come without a release of the one before. The old parts are restored first, while
  // canvasButtonValue still names them and before applyHighlight overwrites tempMaterial;
  // otherwise a second press of the same button would save the highlight colour as the part's own.
  // On the first press the list is empty and no look has been saved yet, so nothing is restored.
  if (!materialsChangedList.empty()) {
    restoreHighlight(canvasButtonValue);
    materialsChangedList.clear();
  }
  materialsChangedList.push_back(value);
  canvasButtonValue = value;
  playerNeedsSomething = true;
  if (feetLiftSound) {
    feetLiftSound->Stop();
    feetLiftSound->Play();
  }
  applyHighlight(value);
}

void MobileCraneController::stopOperating() {
  restoreHighlight(canvasButtonValue);
  if (feetLiftSound) feetLiftSound->Stop();
  playerNeedsSomething = false;
  // Each value is recorded once, however often its button is used, until makingListEmpty clears
  // the list.
  if (std::find(CanvasbuttonsPressed.begin(), CanvasbuttonsPressed.end(), canvasButtonValue) ==
      CanvasbuttonsPressed.end())
    CanvasbuttonsPressed.push_back(canvasButtonValue);
  // Releasing 7 raises onFeetDown at whatever height the feet are, while 8 needs feet1 above 0.4:
  // let go at 0.38 nothing is raised, at 0.48 onFeetUp is.
  if (canvasButtonValue == 7) onFeetDown.invoke();
  if (canvasButtonValue == 8 && feet1 && feet1->transform().localPosition().y > kFeetUpEvent) onFeetUp.invoke();
}

// ---- the operation, loads and the guide line -------------------------------------------------

void MobileCraneController::Inititate() {
  CS_Controller::Inititate();
  isInitiated = true;
  if (rendererArrow && toPickup) rendererArrow->startDrawing(toPickup.get());
}

void MobileCraneController::CompleteTask() {
  if (rendererArrow) rendererArrow->stopDrawing();
  CS_Controller::CompleteTask();
}

void MobileCraneController::ObjectPicked(CS_Pickable& load) {
  // The event is raised even without a hook; only the attaching is skipped.
  onPickupObject.invoke();
  if (!hook) return;
  load.transform().setParent(&hook->transform(), true);
  // Zero position and the identity rotation (glm takes w first) put the load at the hook's origin,
  // turned as the hook is.
  load.transform().setLocalPosition(glm::vec3(0.f));
  load.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
}

void MobileCraneController::ObjectDropped(CS_Pickable&) {
  onDropObject.invoke();
  invoke("FixTag", 1);
}

void MobileCraneController::ChangeTarget(engine::GameObject* target) {
  // A null target is allowed: the line then leads to the arrow's objectToPick.
  if (rendererArrow) rendererArrow->startDrawing(target);
}

void MobileCraneController::Assigntarget() { ChangeTarget(Target.get()); }

void MobileCraneController::FixTag() {
  if (hook) hook->tag = kHookTag;
}

void MobileCraneController::resetCrane() {
  // Ends a held motion first, so that fixedUpdate does not work against the reset.
  playerNeedsSomething = false;
  startRoutine(resetRoutine());
}

// Lowers the boom and draws in the sections one step per frame until all four are done; the body,
// feet and rope stay as they are. A missing part counts as done at once. resetRunning reports true
// meanwhile.
engine::Routine MobileCraneController::resetRoutine() {
  resetting_ = true;
  bool done[4] = {false, false, false, false};
  for (;;) {
    const float dt = engine::Time::deltaTime();
    if (arm1 && cranegeo::hingeZ(arm1->transform()) > cranegeo::hingeZFor(arm1DownLimit))
      arm1->transform().rotate(kBoomAxis, -arm1TorqueValue * dt);
    else done[0] = true;
    // Built anew in each pass, so the raw pointers are not carried over into the next one.
    const mobilecrane::Section sections[] = {{arm2.get(), arm2ForwardLimit, arm2BackwardLimit},
                                             {arm3.get(), arm3ForwardLimit, arm3BackwardLimit},
                                             {arm4.get(), arm4ForwardLimit, arm4BackwardLimit}};
    for (int i = 0; i < 3; ++i) {
      const mobilecrane::Section& s = sections[i];
      if (s.part && localX(*s.part) > s.backward) slideX(*s.part, -arm4AddForceValue);
      else done[i + 1] = true;
    }
    co_await engine::nextFrame();
    // done[0] stands for the boom, done[1] to done[3] for the sections. The test comes after the
    // wait, so even a crane already folded takes one frame.
    if (done[0] && done[1] && done[2] && done[3]) break;
  }
  resetting_ = false;
}

// ---- the rescue mode's interface ----------------------------------------------------------------

void MobileCraneController::ActiveCraneControl(bool on) {
  engine::GameObject* canvas = CraneRescueHost::current ? CraneRescueHost::current->craneCanvas() : nullptr;
  if (!canvas) {
    engine::Log::info("No rescue interface in this scene: the crane canvas stays as it is");
    return;
  }
  canvas->setActive(on);
}

void MobileCraneController::ActiveCraneCamera(bool on) {
  engine::GameObject* camera = CraneRescueHost::current ? CraneRescueHost::current->craneCamera() : nullptr;
  if (!camera) {
    engine::Log::info("No rescue crane camera in this scene: the camera stays as it is");
    return;
  }
  camera->setActive(on);
}

void MobileCraneController::reflect(engine::Reflector<MobileCraneController>& r) {
  using M = MobileCraneController;
  r.base<CS_Controller>()
      .field("Campos", &M::Campos)
      .field("onFeetUp", &M::onFeetUp)
      .field("onFeetDown", &M::onFeetDown)
      .field("player", &M::player)
      .field("body", &M::body)
      .field("arm1", &M::arm1)
      .field("arm2", &M::arm2)
      .field("arm3", &M::arm3)
      .field("arm4", &M::arm4)
      .field("feet1", &M::feet1)
      .field("feet2", &M::feet2)
      .field("hook", &M::hook)
      .field("rope", &M::rope)
      .field("coil", &M::coil)
      .field("bodyTorqueValue", &M::bodyTorqueValue)
      .field("arm1TorqueValue", &M::arm1TorqueValue)
      .field("arm4AddForceValue", &M::arm4AddForceValue)
      .field("feetAddForceValue", &M::feetAddForceValue)
      .field("arm1UpLimit", &M::arm1UpLimit)
      .field("arm1DownLimit", &M::arm1DownLimit)
      .field("arm2ForwardLimit", &M::arm2ForwardLimit)
      .field("arm2BackwardLimit", &M::arm2BackwardLimit)
      .field("arm3ForwardLimit", &M::arm3ForwardLimit)
      .field("arm3BackwardLimit", &M::arm3BackwardLimit)
      .field("arm4ForwardLimit", &M::arm4ForwardLimit)
      .field("arm4BackwardLimit", &M::arm4BackwardLimit)
      .field("feetUpLimit", &M::feetUpLimit)
      .field("feetDownLimit", &M::feetDownLimit)
      .field("materialToBeChangeWith", &M::materialToBeChangeWith)
      .field("tempMaterial", &M::tempMaterial)
      .field("canvasButtonValue", &M::canvasButtonValue)
      .field("CanvasbuttonsPressed", &M::CanvasbuttonsPressed)
      .field("materialsChangedList", &M::materialsChangedList)
      .field("playerNeedsSomething", &M::playerNeedsSomething)
      .field("feetLiftSound", &M::feetLiftSound)
      .field("coilScript", &M::coilScript)
      .field("rendererArrow", &M::rendererArrow)
      .field("Target", &M::Target)
      .field("arrowLineObject", &M::arrowLineObject)
      .method("startOperating", &M::startOperating)
      .method("stopOperating", &M::stopOperating)
      .method("ChangeTarget", &M::ChangeTarget)
      .method("Assigntarget", &M::Assigntarget)
      .method("resetCrane", &M::resetCrane)
      .method("FixTag", &M::FixTag)
      .method("makingListEmpty", &M::makingListEmpty)
      .method("ActiveCraneControl", &M::ActiveCraneControl)
      .method("ActiveCraneCamera", &M::ActiveCraneCamera);
}
REGISTER_COMPONENT(MobileCraneController)
