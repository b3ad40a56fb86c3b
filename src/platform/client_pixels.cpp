#include "platform/client_pixels.h"

#include <algorithm>
#include <cmath>

#include "core/geometry.h"

namespace platform {

int ClientPixels(double outer, int frameDevice, double ratio) {
  // The outer size on whole pixels of the device, halves to even as twips
  // become pixels everywhere else.
  const auto device = static_cast<double>(core::RoundHalfEven(outer * ratio));
  const double client = (device - frameDevice) / ratio;
  return std::max(static_cast<int>(std::ceil(client - 0.5)), 1);
}

FrameSides LogicalFrame(const FrameSides& device, double ratio) {
  const auto logical = [ratio](int px) {
    return static_cast<int>(std::lround(static_cast<double>(px) / ratio));
  };
  const int left = logical(device.left);
  const int top = logical(device.top);
  return {left, top, logical(device.left + device.right) - left,
          logical(device.top + device.bottom) - top};
}

}  // namespace platform
