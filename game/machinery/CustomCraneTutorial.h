#pragma once
// The rescue crane's tutorial, driven by the rescue level's scene events: one
// crane button of the rescue interface's CraneUI record reacts at a time and
// shows its pointing hand (the button's first child). Outside the rescue mode
// there is no such record and the operations log and do nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"

namespace engine {
class Image;
template <class T>
class Reflector;
}  // namespace engine

struct CraneUI;

class CustomCraneTutorial : public engine::Component {
 public:
  engine::Event<> OnStart;

  void ActiveButton(engine::Image* button, bool value);
  void ActiveUpButton(bool value);
  void ActiveDownButton(bool value);
  void ActiveRightButton(bool value);
  void ActiveLeftButton(bool value);
  void ActiveForwardButton(bool value);
  void ActiveBackwardButton(bool value);
  void StopCraneController();

  // The record the operations work on: the rescue interface's, unless a test
  // or another host lends one.
  CraneUI* record = nullptr;

  void start() override;
  static void reflect(engine::Reflector<CustomCraneTutorial>& r);

 private:
  CraneUI* ui();
  void activeOf(engine::Ref<engine::Image> CraneUI::*button, bool value);
};
