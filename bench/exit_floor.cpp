// The floor of the exit: a process that writes the bytes of a settings file
// to a new file in the folder, flushes it, moves it over PN014.sav and
// flushes the folder, and ends. Prints the moment before the write:
//   ok_ns=<CLOCK_MONOTONIC ns>
//
//   pollen_exit_floor PROGRAM_FOLDER/ BYTES_FILE
#include <time.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "file_floors.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER/ BYTES_FILE\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // The bytes are in their own string before the clock starts: the program
  // has its file's bytes ready too once it has encoded them.
  const std::string data = bytes.str();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("ok_ns=%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  try {
    bench::WriteFlushRename(std::string(argv[1]) + "PN014.sav", data);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
