#pragma once
// The parking-jam completion panel and the way home to the menu.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

namespace jam {

class ParkingjamMnager : public engine::Component {
 public:
  static constexpr const char* kMenuScene = "MenuLiveFinal";
  static constexpr float kCompleteDelay = 2.f;  // seconds from the win to the panel

  engine::Ref<engine::GameObject> nextBtn;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> CompletePanel;
  engine::Ref<engine::GameObject> pauseBtn;
  engine::Ref<engine::GameObject> LoadingPanel;

  void CompleteLevel();
  void CompletetheLevel();
  void HideNextBtn();
  void Home();

  void start() override;
  static void reflect(engine::Reflector<ParkingjamMnager>& r);
};

}  // namespace jam
