#pragma once

#include <chrono>
#include <optional>

namespace platform {

// One reading of the local clock.
struct LocalTime {
  int year = 0;    // 100..9999
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  bool operator==(const LocalTime&) const = default;
};

LocalTime Now();

// Tests set the clock; std::nullopt gives the real clock back.
void SetClockForTest(std::optional<LocalTime> fixed);

// The clock that measures waits within a run: steady, never set back.
std::chrono::steady_clock::time_point SteadyNow();

// Tests hold the steady clock at `fixed`; std::nullopt lets it run again.
void SetSteadyClockForTest(std::optional<std::chrono::steady_clock::time_point> fixed);

}  // namespace platform
