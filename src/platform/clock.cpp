/*
 * Serves local time and steady time, each from its own override while one is set, otherwise from
 * the real clock.
 */
#include "platform/clock.h"

#include <ctime>

namespace platform {
namespace {
std::optional<LocalTime>& Fixed() {
  static std::optional<LocalTime> fixed;
  return fixed;
}
}  // namespace

LocalTime Now() {
  if (Fixed()) return *Fixed();
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
#if defined(_WIN32)
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 gives year
  // 2024, month 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void SetClockForTest(std::optional<LocalTime> fixed) { Fixed() = fixed; }

namespace {
std::optional<std::chrono::steady_clock::time_point>& FixedSteady() {
  static std::optional<std::chrono::steady_clock::time_point> fixed;
  return fixed;
}
}  // namespace

std::chrono::steady_clock::time_point SteadyNow() {
  // While held, two readings are equal, so a measured wait stays zero until a later point is set.
  if (FixedSteady()) return *FixedSteady();
  return std::chrono::steady_clock::now();
}

void SetSteadyClockForTest(std::optional<std::chrono::steady_clock::time_point> fixed) {
  FixedSteady() = fixed;
}

}  // namespace platform
