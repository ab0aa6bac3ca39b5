#pragma once
// Small pieces every carrier component shares: the park ring that fills while
// a car stands in its slot, the slot markers ("ParkF" at the front end of a
// place, "ParkB" at the back end), hinged parts tested on one component of
// their local rotation quaternion, and the heading gate of a slot.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace carrier {

inline constexpr std::string_view kFrontMarkerTag = "ParkF";
inline constexpr std::string_view kBackMarkerTag = "ParkB";

// Marker tracking: entering a tagged volume sets its flag, leaving clears it.
// Leaving one "ParkF" clears the flag even if another "ParkF" still overlaps.
void markerEntered(std::string_view tag, bool& front, bool& back);
void markerLeft(std::string_view tag, bool& front, bool& back);

// The crash flag of the mission: while set no car makes parking progress.
bool crashed();

// The park ring. fill() shows the ring and adds the frame time; it returns
// true in the frame the fill reaches 1, and then leaves the ring full and
// hidden. drain() takes the frame time off and hides the ring at 0.
bool fillRing(const engine::Ref<engine::Image>& ring, const engine::Ref<engine::GameObject>& ringObject);
void drainRing(const engine::Ref<engine::Image>& ring, const engine::Ref<engine::GameObject>& ringObject);
void completeRing(const engine::Ref<engine::Image>& ring, const engine::Ref<engine::GameObject>& ringObject);

// Holds the body of an object fully in place (every position and rotation axis).
void freezeBody(engine::GameObject& car);

// Heading windows of a slot, in degrees, ends inclusive.
enum class HeadingMap { None, Unchanged, Wrapped };
struct HeadingGate {
  HeadingMap map = HeadingMap::None;
  float low = 0;
  float high = 0;
};
// The car's turn about the vertical axis relative to its parent, 0..360.
float heading(const engine::Transform& t);
// True when the gate lets the heading through (always without a gate).
bool passesGate(const HeadingGate& gate, float headingDegrees);

// Hinged parts: the x or y component of the local rotation quaternion.
float hingeX(const engine::Ref<engine::GameObject>& part);
float hingeY(const engine::Ref<engine::GameObject>& part);
// Turns a part about its local sideways (x) axis by degrees; nothing when unset.
void turnX(const engine::Ref<engine::GameObject>& part, float degrees);

using engine::setActiveIf;
// Switches a required object on or off; a missing one throws, as any use of a
// missing reference does.
void setActiveRequired(const engine::Ref<engine::GameObject>& go, bool on);

using engine::moveTowards;

}  // namespace carrier
