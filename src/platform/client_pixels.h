#pragma once

namespace platform {

// The client size, in whole pixels of the window's own, of a window whose
// outer size is `outer` of those pixels (fractions allowed) with a frame of
// `frameDevice` pixels of the device, at `ratio` device pixels to one of the
// window's: the nearest, a half to the smaller, so the window never comes out
// larger than asked and the outer size read back gives the same client size
// again. Never less than 1.
int ClientPixels(double outer, int frameDevice, double ratio);

}  // namespace platform
