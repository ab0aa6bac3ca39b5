#pragma once
// The police chase of a car-carrier level, one per police level scene. The
// car-loading scripts report the chased car's police contacts and its arrival
// at the garage here; the level's buttons pay the bribes and the offers.
//
// Every police contact takes 0.05 off the health bar (CarPower's fill); below
// 0.025 the car is arrested: arrest panel on, car held still, minimap off.
// Each further contact lowers the bar again and arrests again. A bribe costs
// 2000 coins, before the arrest (BribingCops) or after it
// (BribingCopsAfterArrested); without the coins the no-cash panel comes up.
// Reaching the garage or paying after the arrest ends the chase 5 s later:
// time runs, the black screen and the message go, the car drives again.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Image;
class MeshRenderer;
template <class T>
class Reflector;
}  // namespace engine

class LevelControllers : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> PoliceCars;
  engine::Ref<engine::AudioSource> audiosource;  // the siren
  engine::Ref<engine::GameObject> Player;        // the chased car, with its body
  engine::Ref<engine::Image> CarPower;           // health bar fill; its parent is the bar
  engine::Ref<engine::GameObject> ArrestedPanel;
  engine::Ref<engine::GameObject> NoCashForBribe;
  engine::Ref<engine::GameObject> BribePanel;
  engine::Ref<engine::GameObject> CopsAreGoneMsg;
  engine::Ref<engine::GameObject> BlackImg;
  engine::Ref<engine::GameObject> CarParkPoint2;
  engine::Ref<engine::GameObject> MiniMap;
  engine::Ref<engine::GameObject> GarageForChangingColor;
  engine::Ref<engine::GameObject> StartingMsg2;
  engine::Ref<engine::MeshRenderer> SecondCarMaterial;
  std::vector<engine::Color> secondCarColor;  // before and after the garage
  bool Bribebool = false;                     // the bribe before the arrest was paid

  // One contact of the chased car with a police car.
  void policeContact();

  void ShowPoliceCars();
  void HidePoliceCars();
  void Show_You_Are_Arrested();
  void BribingCops();
  void BribingCopsAfterArrested();
  void RewardAfter_More_MoneyAd();
  void ShowReward_For_More();
  void SecondCarReachedToGarage();
  void ShowGarageForChangingColors();
  void ShowPlayerHealth();

  // Timed calls.
  void CopsAreGone();
  void HideStartingMsg2();

  void start() override;
  static void reflect(engine::Reflector<LevelControllers>& r);

 private:
  void showHealthBar(bool on);
  void paintSecondCar(size_t colour);
};
