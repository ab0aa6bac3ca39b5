#pragma once
// An on-screen control that publishes named axes (joysticks, the steering
// wheel, drag pads). The interface system asks every live source in turn.
#include <string_view>

namespace engine {

class AxisSource {
 public:
  virtual ~AxisSource() = default;
  // True when this source publishes `name`; its value goes into `value`.
  virtual bool readAxis(std::string_view name, float& value) const = 0;
};

}  // namespace engine
