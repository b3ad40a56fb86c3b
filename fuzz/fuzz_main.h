#pragma once

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_checks.h"

namespace fuzz {

// What one input may allocate at once: the checks hold a few copies of the
// input, each at most a few times its size. Anything larger grew from a count
// or a loop, not from the input.
inline constexpr std::size_t kAllocationFloor = 64 * 1024;
inline constexpr std::size_t kAllocationPerByte = 8;

namespace detail {
inline std::atomic<bool> watching{false};
inline std::atomic<std::size_t> largest{0};

inline void OnMalloc(const volatile void*, std::size_t size) {
  if (watching.load(std::memory_order_relaxed) && size > largest.load(std::memory_order_relaxed))
    largest.store(size, std::memory_order_relaxed);
}
inline void OnFree(const volatile void*) {}
}  // namespace detail

// Called once before fuzzing: builds what the converter keeps for the whole
// process (its tables and its decoding buffer), so that only what an input
// itself causes is watched afterwards.
inline void Start() {
  (void)platform::DecodeCp932("\x82\xA0Start");
  (void)platform::EncodeCp932(u"\u3042Start");
  __sanitizer_install_malloc_and_free_hooks(detail::OnMalloc, detail::OnFree);
}

// A broken property is a finding: say which, then stop as a crash would, so
// libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "property broken: %s\n", what.c_str());
  std::abort();
}

// Runs `check` on one input, and fails also when a single allocation during
// it was far larger than the input.
template <class Check>
void Run(const std::uint8_t* data, std::size_t size, Check check) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  detail::largest.store(0);
  detail::watching.store(true);
  const Failure failure = check(input);
  detail::watching.store(false);
  if (failure) Fail(*failure);
  const std::size_t allowed = kAllocationFloor + kAllocationPerByte * input.size();
  if (detail::largest.load() > allowed)
    Fail("an allocation of " + std::to_string(detail::largest.load()) + " bytes for an input of " +
         std::to_string(input.size()) + " bytes");
}

}  // namespace fuzz
