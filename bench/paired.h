#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

// Every target is a ratio against a floor measured in the same run: the
// floor and the code under test take turns, one run of each per iteration,
// so that a busy machine slows both alike.
namespace bench {

struct Target {
  std::string name;       // what is measured, e.g. "settings save"
  std::string floorName;  // what it is measured against, e.g. "write+fsync+rename"
  double limit = 0;       // the highest ratio that meets the target; 0 = report only
  std::size_t bytes = 0;  // bytes handled per run, for a rate in MB/s; 0 = none
};

// One side of a pair. Only `run` is timed; `prepare` and `cleanup` bring the
// state to where `run` starts and back.
struct Side {
  std::function<void()> prepare = [] {};
  std::function<void()> run;
  std::function<void()> cleanup = [] {};
};

// Times floor and subject once per iteration, alternating which goes first.
// The iteration time (for the benchmark's own report) is the sum of both; the
// counters carry the medians and the median of the per-iteration ratios, and
// the last result of each target is kept for PrintSummary.
void MeasurePaired(benchmark::State& state, const Target& target, const Side& floor,
                   const Side& subject);

// One line per target, in the order they were first measured:
//   target settings save vs write+fsync+rename: ratio 1.41 (limit 2) PASS [...]
//   report stamp into a full page vs 4 KB page: ratio 1.15 [...]
//   report cp932 decode vs memcpy: 1323 MB/s against 14429 MB/s, ratio 10.9 [...]
// The brackets hold the two medians and the number of pairs.
void PrintSummary(std::ostream& out);

}  // namespace bench
