#pragma once
// A crane level of the truck missions: it waits for the mission manager to
// bring out the crane, then starts the crane's operation with the guide line
// on the first load, and follows the level's loads as their scene events
// report them picked up, lifted and set down. Each load set down is one stop
// of the mission (GameManagerzz::NextStop_active): the last one wins the level
// and completes the crane's task. The guide line leads from each load to its
// destination, then to the next load still waiting.
//
// The first crane level runs the crane's step-by-step tutorial (StartTutorial)
// and feeds it the steps that the loads report; another may run the crane's
// hints (StartHints). The level may set a time limit of its own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class MobileCraneController;

class CraneMissionLevel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> loads;
  std::vector<engine::Ref<engine::GameObject>> destinations;  // one per load
  float TimeLimit = 0;                                        // seconds; 0 keeps the mission's own limit
  bool StartTutorial = false;
  bool StartHints = false;
  int Delivered = 0;

  // Bound to each load's scene events, with the load as the argument.
  void LoadPicked(engine::GameObject* load);
  void LoadDelivered(engine::GameObject* load);
  // Bound to the volume the hook reaches once the first load is lifted clear.
  void LoadLifted();

  MobileCraneController* crane() const { return crane_.get(); }

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<CraneMissionLevel>& r);

 private:
  void begin(MobileCraneController& crane);
  int indexOf(const engine::GameObject* load) const;
  engine::GameObject* nextWaiting() const;
  engine::Ref<MobileCraneController> crane_;
  std::vector<bool> done_;
};
