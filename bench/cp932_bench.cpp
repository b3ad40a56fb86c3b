// Code page 932 conversion both ways over 4 MB of memo text, against memcpy
// of the same 4 MB of code page 932 bytes into a buffer that already exists.
#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "bench_text.h"
#include "paired.h"
#include "platform/cp932.h"

namespace {

constexpr std::size_t kBytes = std::size_t{4} << 20;

// The order of the members matters: bytes is encoded from text, so text must be declared, and
// therefore initialised, first.
struct Texts {
  std::u16string text = bench::MixedText(kBytes);
  std::string bytes = platform::EncodeCp932(text);
};

// Built on the first call and then shared by both benchmarks, which fetch it before they start
// measuring.
const Texts& FourMegabytes() {
  static const Texts texts;
  return texts;
}

// The lambda holds references, so both strings must outlive the returned Side, and `to` must
// already be at least as long as `from`, because memcpy does not grow it.
bench::Side Memcpy(const std::string& from, std::string& to) {
  return {.prepare = [] {},
          .run =
              [&] {
                std::memcpy(to.data(), from.data(), from.size());
                // Makes the compiler assume the copied bytes are read, so it cannot drop the copy
                // as unused.
                benchmark::ClobberMemory();
              },
          .cleanup = [] {}};
}

void BM_Cp932Decode(benchmark::State& state) {
  const Texts& t = FourMegabytes();
  std::string copy(t.bytes.size(), '\0');
  std::u16string decoded;
  bench::MeasurePaired(state, {"cp932 decode", "memcpy", 0, t.bytes.size()}, Memcpy(t.bytes, copy),
                       {.run = [&] { decoded = platform::DecodeCp932(t.bytes); },
                        .cleanup =
                            [&] {
                              // The comparison sits in the cleanup, so every run is checked
                              // without adding to its time.
                              if (decoded != t.text) throw std::logic_error("decode differs");
                              // Emptied so that the next check cannot pass on this run's result.
                              decoded = {};
                            }});
}
// Manual time is needed because MeasurePaired reports each iteration through SetIterationTime.
BENCHMARK(BM_Cp932Decode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Cp932Encode(benchmark::State& state) {
  const Texts& t = FourMegabytes();
  std::string copy(t.bytes.size(), '\0');
  std::string encoded;
  bench::MeasurePaired(state, {"cp932 encode", "memcpy", 0, t.bytes.size()}, Memcpy(t.bytes, copy),
                       {.run = [&] { encoded = platform::EncodeCp932(t.text); },
                        .cleanup =
                            [&] {
                              if (encoded != t.bytes) throw std::logic_error("encode differs");
                              encoded = {};
                            }});
}
BENCHMARK(BM_Cp932Encode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
