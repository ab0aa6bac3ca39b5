#pragma once
namespace engine {
// A colour with components 0..1. Files write it as [r, g, b, a], [r, g, b] or "#RRGGBB[AA]".
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};
}  // namespace engine
