#pragma once
// What the interface layer hands the renderer each frame: flat, back-to-front
// draw commands in window pixels (origin top left). The UI layer fills it; the
// GL renderer draws it; the headless renderer ignores it.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

enum class UiFill { Simple, Radial360, Horizontal, Vertical };
enum class UiTextAlign { Left, Center, Right };
enum class UiTextVAlign { Top, Middle, Bottom };

struct UiQuad {
  glm::vec2 min{0};       // top-left corner, pixels
  glm::vec2 max{0};       // bottom-right corner, pixels
  float rotationDeg = 0;  // about the quad's centre, clockwise on screen (steering wheel, spinner)
  Color color;
  std::string sprite;  // asset name under assets/sprites (without .png); empty: plain colour
  UiFill fill = UiFill::Simple;
  float fillAmount = 1;  // 0..1 for the filled modes
  bool fillClockwise = true;
  bool round = false;  // an ellipse inside the quad (sticks, wheels, dots without a sprite)
  int fillOrigin =
      0;  // radial: 0 bottom, 1 right, 2 top, 3 left; horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
};

struct UiTextRun {
  glm::vec2 min{0};
  glm::vec2 max{0};
  std::string text;  // UTF-8
  float sizePx = 24;
  Color color;
  UiTextAlign align = UiTextAlign::Center;
  UiTextVAlign valign = UiTextVAlign::Middle;
  bool bold = false;
};

struct UiDrawCommand {
  enum class Kind { Quad, Text } kind = Kind::Quad;
  UiQuad quad;
  UiTextRun text;
};

struct UiDrawList {
  glm::vec2 screenSize{1920, 1080};
  std::vector<UiDrawCommand> commands;
  void clear() { commands.clear(); }
};

}  // namespace engine
