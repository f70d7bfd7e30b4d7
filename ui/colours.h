// Colour texts ("#RRGGBB") and the per-pixel-row gradients the owner-drawn lists and grid use.
#pragma once

#include <QColor>

#include <cstdint>
#include <string>
#include <vector>

// A colour value with red in the low byte, green in the second and blue in the third byte.
using TColor = std::uint32_t;

constexpr TColor MakeColor(int red, int green, int blue) {
  return static_cast<TColor>(red & 0xFF) | (static_cast<TColor>(green & 0xFF) << 8) |
         (static_cast<TColor>(blue & 0xFF) << 16);
}
constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
inline QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Reads "#RRGGBB". The first character is skipped whatever it is; a pair that is not two
// hexadecimal digits (or is missing) reads as 0.
TColor ParseHtmlColor(const std::string& text);

// Empties target and fills it with one colour per pixel row: rows colours blended between the
// "|"-separated stops (blanks around each stop allowed), the first row the first stop and the
// last row the last stop. Throws std::invalid_argument for fewer than two stops or rows < 2.
void BuildGradient(int rows, const std::string& stops, std::vector<TColor>& target);
