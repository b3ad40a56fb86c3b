#pragma once

namespace platform {

// The client size, in whole pixels of the window's own, of a window whose
// outer size is `outer` of those pixels (fractions allowed) with a frame of
// `frameDevice` pixels of the device, at `ratio` device pixels to one of the
// window's: the nearest, a half to the smaller, so the window never comes out
// larger than asked and the outer size read back gives the same client size
// again. Never less than 1.
int ClientPixels(double outer, int frameDevice, double ratio);

// The four sides of a window manager's frame.
struct FrameSides {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const FrameSides&) const = default;
};

// A frame told in the device's pixels as whole pixels of the window's own, at
// `ratio` device pixels to one of those: each pair of opposite sides rounded
// as a whole to the nearest (a half away from zero), the first side of the
// pair by itself, the second taking the rest, so the outer size is as near
// as the window's pixels allow.
FrameSides LogicalFrame(const FrameSides& device, double ratio);

}  // namespace platform
