// Writes the largest settings record (see bench_text.h) to the file given as
// the first argument, for the measurements on a real X server. With "typing"
// as the second argument, page 1 holds 65000 bytes of mixed text and the
// other pages are empty, for the typing measurement.
#include <cstdio>
#include <cstring>

#include "bench_text.h"
#include "core/settings_file.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 3 && std::strcmp(argv[2], "typing") == 0)) {
    std::fprintf(stderr, "usage: %s FILE [typing]\n", argv[0]);
    return 2;
  }
  core::SettingsRecord record = bench::LargestRecord();
  if (argc == 3) {
    for (auto& page : record.PageText) page.clear();
    record.PageText[0] = bench::MixedText(65000);
  }
  if (const auto error = core::SaveSettings(argv[1], record)) {
    std::fprintf(stderr, "%s\n", error->reason.c_str());
    return 1;
  }
  return 0;
}
