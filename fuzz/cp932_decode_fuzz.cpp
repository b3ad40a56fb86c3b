// Any bytes as code page 932 text.
#include <cstddef>
#include <cstdint>

#include "fuzz_main.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Run(data, size, fuzz::CheckCp932Decode);
  return 0;
}
