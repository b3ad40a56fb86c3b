// Any bytes as the settings file: read, write back, read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_main.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Require(fuzz::CheckSettingsReader({reinterpret_cast<const char*>(data), size}));
  return 0;
}
