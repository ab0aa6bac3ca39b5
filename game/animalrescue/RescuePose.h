#pragma once
// Moving a whole rig (the crane, the truck) to a pose in one go: the object
// goes to the pose, and every free body below it (the crane's hook on its
// rope) keeps its place relative to the rig and loses its speed, so nothing
// is flung across the scene by a teleport.
namespace engine {
class GameObject;
}

namespace rescue {
void placeRig(engine::GameObject& rig, const engine::GameObject& pose);
}
