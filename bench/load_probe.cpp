// The settings load once in a fresh process, as start-up does it (pages 2 to
// 20 kept as their bytes; the code page 932 tables included, which the first
// conversion builds), or its floor: one read of the whole file. Prints the time of that one step:
//   elapsed_ns=<n>
//
//   pollen_load_probe load|read FILE
#include <time.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/settings_file.h"
#include "file_floors.h"

namespace {
long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "load") != 0 && std::strcmp(argv[1], "read") != 0)) {
    std::fprintf(stderr, "usage: %s load|read FILE\n", argv[0]);
    return 2;
  }
  const std::string path = argv[2];
  const bool load = std::strcmp(argv[1], "load") == 0;
  std::size_t got = 0;
  const long long start = MonotonicNanoseconds();
  if (load) {
    core::PageBytes kept;
    got = core::LoadSettings(path, &kept).StampText[7].size();
  } else
    got = bench::ReadInOneCall(path).size();
  const long long stop = MonotonicNanoseconds();
  if (got == 0) {
    std::fprintf(stderr, "%s: nothing was read\n", path.c_str());
    return 1;
  }
  std::printf("elapsed_ns=%lld\n", stop - start);
  return 0;
}
