// Writes the largest settings record (see bench_text.h) to the file given as
// the only argument, for the start-up measurements on a real X server.
#include <cstdio>

#include "bench_text.h"
#include "core/settings_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  if (const auto error = core::SaveSettings(argv[1], bench::LargestRecord())) {
    std::fprintf(stderr, "%s\n", error->reason.c_str());
    return 1;
  }
  return 0;
}
