#pragma once

#include <functional>
#include <string>

// Start-up probes end at the first show of their window: once the first
// window has been exposed and painted, one line goes to standard output and
// the process ends at once, without tearing anything down:
//   shown_ns=<CLOCK_MONOTONIC in ns> rss_kb=<VmRSS> <extra>
// Call before the window is shown; `extra` runs after the clock is read.
namespace bench {

void EndAtFirstShow(std::function<std::string()> extra = {});

}  // namespace bench
