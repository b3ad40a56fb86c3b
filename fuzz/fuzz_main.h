#pragma once

#include <cstdio>
#include <cstdlib>

#include "fuzz_checks.h"

namespace fuzz {

// A broken property is a finding: say which, then stop as a crash would, so
// libFuzzer keeps the input.
inline void Require(const Failure& failure) {
  if (!failure) return;
  std::fprintf(stderr, "property broken: %s\n", failure->c_str());
  std::abort();
}

}  // namespace fuzz
