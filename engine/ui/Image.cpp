/*
 * Turns an image's rectangle, colour and sprite into a single draw command, with fill settings
 * added only for the Filled type; the fields shared by widgets are reflected here too.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/reflect/Reflector.h"

ENGINE_ENUM(engine::ImageType, {"Simple", engine::ImageType::Simple}, {"Filled", engine::ImageType::Filled});
ENGINE_ENUM(engine::FillMethod, {"Horizontal", engine::FillMethod::Horizontal},
            {"Vertical", engine::FillMethod::Vertical}, {"Radial360", engine::FillMethod::Radial360});

namespace engine {

// Image, Joystick, Slider and the other widgets pull these two fields in through r.base<Widget>(),
// so a change here reaches their scene data as well.
void Widget::reflect(Reflector<Widget>& r) {
  r.field("color", &Widget::color).field("raycastTarget", &Widget::raycastTarget);
}

// A scene file may write any number into the field; reads clamp as well.
float Image::fillAmount() const { return std::clamp(fillAmount_, 0.f, 1.f); }
void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

void Image::draw(UiDrawList& out, const UiRect& rect, float) const {
  UiDrawCommand cmd;
  UiQuad& q = cmd.quad;
  q.min = rect.min;
  q.max = rect.max;
  q.color = color * tint;
  q.sprite = sprite;
  // A Simple image leaves the quad's fill members at their defaults, whatever fillMethod and
  // fillAmount hold.
  if (type == ImageType::Filled) {
    switch (fillMethod) {
      case FillMethod::Horizontal:
        q.fill = UiFill::Horizontal;
        break;
      case FillMethod::Vertical:
        q.fill = UiFill::Vertical;
        break;
      case FillMethod::Radial360:
        q.fill = UiFill::Radial360;
        break;
    }
    // Goes through the accessor rather than the field, so a scene value of 1.5 reaches the quad as
    // 1.
    q.fillAmount = fillAmount();
    q.fillClockwise = fillClockwise;
    q.fillOrigin = fillOrigin;
  }
  out.commands.push_back(std::move(cmd));
}

void Image::reflect(Reflector<Image>& r) {
  r.base<Widget>()
      .field("sprite", &Image::sprite)
      .field("imageType", &Image::type)  // "type" names the component in scene files
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount_)
      .field("fillClockwise", &Image::fillClockwise)
      .field("fillOrigin", &Image::fillOrigin)
      .method("setFillAmount", &Image::setFillAmount);
}
REGISTER_COMPONENT(Image)

}  // namespace engine
