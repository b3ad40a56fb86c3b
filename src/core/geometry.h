#pragma once

#include <cmath>
#include <cstdint>

namespace core {

// Positions and sizes in twips (1440 per inch).
struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool operator==(const TwipRect&) const = default;
};

struct TwipSize {
  int width = 0;
  int height = 0;
  bool operator==(const TwipSize&) const = default;
};

struct TwipPoint {
  int x = 0;
  int y = 0;
  bool operator==(const TwipPoint&) const = default;
};

struct TwipLine {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool operator==(const TwipLine&) const = default;
};

// Rounds to the nearest whole number, halves to the even neighbour.
inline std::int64_t RoundHalfEven(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

// "Half of x": x rounded to a whole number (halves to even), then divided by
// two with the remainder dropped (toward zero).
inline int HalfOf(double x) { return static_cast<int>(RoundHalfEven(x) / 2); }

// x * num / den with the same rule: round the product, then divide toward zero.
inline int ScaledDiv(double x, int num, int den) {
  return static_cast<int>(RoundHalfEven(x * num) / den);
}

}  // namespace core
