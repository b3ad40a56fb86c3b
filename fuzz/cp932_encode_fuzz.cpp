// Any UTF-16 (the input read as little-endian units), lone surrogates included.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_main.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Run(data, size, [](std::string_view bytes) {
    return fuzz::CheckCp932Encode(fuzz::UnitsFromBytes(bytes));
  });
  return 0;
}
