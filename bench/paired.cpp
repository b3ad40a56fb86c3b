/*
 * Times two pieces of code in turn, reduces the times to medians and stores one result per title
 * in a list that lives as long as the process. The summary reads that list, so it has to be
 * printed after the benchmarks have run.
 */
#include "paired.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <ostream>
#include <vector>

namespace bench {
namespace {

struct Result {
  Target target;
  std::string title;  // "<name> vs <floorName>"
  double floorSeconds = 0;
  double subjectSeconds = 0;
  double ratio = 0;
  std::size_t pairs = 0;
};

std::vector<Result>& Results() {
  static std::vector<Result> results;
  return results;
}

// Google Benchmark may call a benchmark function several times while it looks for an iteration
// count. Replacing in place leaves one entry per title and keeps the order of first measurement.
void Keep(const Result& result) {
  auto& all = Results();
  const auto same = std::find_if(all.begin(), all.end(),
                                 [&](const Result& r) { return r.title == result.title; });
  if (same == all.end())
    all.push_back(result);
  else
    *same = result;  // a later, longer trial replaces the earlier one
}

// Takes a copy because nth_element reorders it. For 4, 1, 3, 2 the element at index 2 becomes 3,
// the largest before it is 2, and the median is 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  if (values.size() % 2 == 1) return *mid;
  const double upper = *mid;
  return (*std::max_element(values.begin(), mid) + upper) / 2;
}

// The steady clock is read right around `run`, so setting up and restoring state stay out of the
// time.
double Timed(const Side& side) {
  side.prepare();
  const auto start = std::chrono::steady_clock::now();
  side.run();
  const auto stop = std::chrono::steady_clock::now();
  side.cleanup();
  return std::chrono::duration<double>(stop - start).count();
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Short and readable: 3, 1.5, 2.
std::string Limit(double limit) {
  // Two decimals guarantee a point, where the stripping of zeros stops: 2 goes from "2.00" to "2."
  // to "2", and 10 keeps its own zero.
  std::string text = Fixed(limit, 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A megabyte here is a million bytes, so 4194304 bytes in 2 ms come to about 2097 MB/s.
double MegabytesPerSecond(std::size_t bytes, double seconds) {
  return seconds > 0 ? static_cast<double>(bytes) / seconds / 1e6 : 0;
}

}  // namespace

void MeasurePaired(benchmark::State& state, const Target& target, const Side& floor,
                   const Side& subject) {
  std::vector<double> floorTimes, subjectTimes, ratios;
  // Swapping the order each time keeps one side from always profiting from caches the other has
  // just warmed.
  bool floorFirst = true;
  for (auto _ : state) {
    double f = 0, s = 0;
    if (floorFirst) {
      f = Timed(floor);
      s = Timed(subject);
    } else {
      s = Timed(subject);
      f = Timed(floor);
    }
    floorFirst = !floorFirst;
    floorTimes.push_back(f);
    subjectTimes.push_back(s);
    // A floor too short for the clock gives no ratio, so there can be fewer ratios than pairs.
    if (f > 0) ratios.push_back(s / f);
    state.SetIterationTime(f + s);
  }

  // The ratio is not the quotient of the two medians. Floors 1, 2, 4 with subjects 2, 2, 12 have
  // equal medians of 2, yet the ratios 2, 1, 3 have the median 2.
  Result result{target,
                target.name + " vs " + target.floorName,
                Median(floorTimes),
                Median(subjectTimes),
                Median(ratios),
                floorTimes.size()};
  state.counters["floor_us"] = result.floorSeconds * 1e6;
  state.counters["subject_us"] = result.subjectSeconds * 1e6;
  state.counters["ratio"] = result.ratio;
  if (target.bytes > 0) {
    state.counters["MB/s"] = MegabytesPerSecond(target.bytes, result.subjectSeconds);
    state.counters["floor_MB/s"] = MegabytesPerSecond(target.bytes, result.floorSeconds);
  }
  state.SetLabel(result.title);
  Keep(result);
}

void PrintSummary(std::ostream& out) {
  for (const Result& r : Results()) {
    const std::string times = " [medians " + Fixed(r.subjectSeconds * 1e3, 3) + " ms vs " +
                              Fixed(r.floorSeconds * 1e3, 3) + " ms, " + std::to_string(r.pairs) +
                              " pairs]";
    // A positive limit takes precedence over a byte count, so such a target prints its verdict and
    // no rate. A ratio equal to the limit passes.
    if (r.target.limit > 0) {
      out << "target " << r.title << ": ratio " << Fixed(r.ratio, 2) << " (limit "
          << Limit(r.target.limit) << ") " << (r.ratio <= r.target.limit ? "PASS" : "MISS") << times
          << '\n';
    } else if (r.target.bytes == 0) {
      out << "report " << r.title << ": ratio " << Fixed(r.ratio, 2) << times << '\n';
    } else {
      out << "report " << r.title << ": "
          << Fixed(MegabytesPerSecond(r.target.bytes, r.subjectSeconds), 0) << " MB/s against "
          << Fixed(MegabytesPerSecond(r.target.bytes, r.floorSeconds), 0) << " MB/s, ratio "
          << Fixed(r.ratio, 1) << times << '\n';
    }
  }
}

}  // namespace bench
