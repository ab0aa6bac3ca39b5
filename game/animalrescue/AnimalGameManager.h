#pragma once
// The other way to start a rescue level: a scene of its own per level.
// The loader reads "AnimalLvlNu" and "SelectedTruck", adds the scene
// "AnimalLvl" + number to the open one (asynchronously, polled once a frame)
// and, half a second after it is in, creates the chosen truck at the level's
// spawn point (AnimalLvlData). A level scene that is missing, or without its
// data, and a truck number outside the list are logged and nothing is created.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
class AsyncOperation;
template <class T>
class Reflector;
}  // namespace engine

class AnimalLvlData : public engine::Component {
 public:
  engine::Ref<engine::GameObject> spawnpoint;
  AnimalLvlData() { skipFrameCalls(); }
  static void reflect(engine::Reflector<AnimalLvlData>& r);
};

class AnimalGameManager : public engine::Component {
 public:
  static constexpr const char* kLevelScenePrefix = "AnimalLvl";
  static constexpr float kSpawnDelay = 0.5f;

  std::vector<engine::TemplateRef> Trucks;
  engine::Ref<engine::GameObject> player;
  engine::Ref<AnimalLvlData> animaldata;
  engine::Ref<engine::GameObject> spawnpoint;
  int currentLevel = 0;
  int SelectedTruckNu = 0;

  void SetPlayercar();

  bool loading() const { return load_ != nullptr; }

  void start() override;
  void update() override;
  static void reflect(engine::Reflector<AnimalGameManager>& r);

 private:
  std::shared_ptr<engine::AsyncOperation> load_;
};
