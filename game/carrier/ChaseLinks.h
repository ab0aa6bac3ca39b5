#pragma once
// The level side of a police chase run by the mission manager. The manager
// sits in the gameplay scene, and its chase references (the police cars, the
// chased car, its second slot and its paint) cannot point into a level scene
// from there. This component stands in the level scene: when it starts it
// finds the one mission manager and hands it the level's own chase objects,
// each only when set here. Buttons and events of the level call the manager's
// chase operations through it, since they cannot bind to gameplay objects.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
template <class T>
class Reflector;
}  // namespace engine
class GameManagerzz;

class ManagerChaseLinks : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> PoliceCars;
  engine::Ref<engine::GameObject> Player;         // the chased car, with its body
  engine::Ref<engine::GameObject> CarParkPoint2;  // shown once the cops are gone
  engine::Ref<engine::MeshRenderer> SecondCarMaterial;
  std::vector<engine::Color> secondCarColor;  // before and after the repaint

  void start() override;

  // Forwarded to the mission manager; nothing happens without one.
  void ShowPoliceCars();
  void HidePoliceCars();
  void ShowPlayerHealth();

  static void reflect(engine::Reflector<ManagerChaseLinks>& r);

 private:
  GameManagerzz* manager() const;
};
