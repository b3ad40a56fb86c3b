// Any UTF-16 (the input read as little-endian units), lone surrogates included.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_main.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Require(
      fuzz::CheckCp932Encode(fuzz::UnitsFromBytes({reinterpret_cast<const char*>(data), size})));
  return 0;
}
