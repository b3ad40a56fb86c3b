// The floor of the end of a process of a given size: a process that holds
// only memory (no windows, no files open, nothing to write) of the shape the
// harness read from the program at its save question, then ends the way the
// program ends (_Exit). What the kernel takes to tear such a process down is
// what any program of that size pays after its last call. Prints the moment
// before the end:
//   end_ns=<CLOCK_MONOTONIC ns>
//
//   pollen_end_floor ANON_KIB MAPPINGS [KIB:FILE]...
//
// Each FILE (one the program had mapped) is mapped read only and KIB of its
// pages read in, as many as the program had in; ANON_KIB of anonymous memory
// is written to, spread over the mappings that the files leave of MAPPINGS
// (neighbours differ in their flags, so that they stay apart). It has one thread: with
// five or more, this kernel was seen to reap such a process at once and tear
// its memory down later in a worker of its own, which would measure nothing.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kPage = 4096;

std::size_t Number(const char* text) { return static_cast<std::size_t>(std::strtoull(text, nullptr, 10)); }

// Maps `path` read only and reads up to `left` bytes of its pages; false
// when it cannot be mapped.
bool MapAndRead(const std::string& path, std::size_t left) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  std::size_t length = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) length = static_cast<std::size_t>(st.st_size);
  void* at = length > 0 ? ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  ::close(fd);
  if (at == MAP_FAILED) return false;
  const auto* bytes = static_cast<const volatile unsigned char*>(at);
  for (std::size_t offset = 0; offset < length && offset < left; offset += kPage) (void)bytes[offset];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ANON_KIB MAPPINGS [KIB:FILE]...\n", argv[0]);
    return 2;
  }
  const std::size_t anon = Number(argv[1]) * 1024;
  const std::size_t mappings = Number(argv[2]);

  std::size_t fileMappings = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string given = argv[i];
    const std::size_t colon = given.find(':');
    if (colon == std::string::npos) continue;
    if (MapAndRead(given.substr(colon + 1), Number(given.c_str()) * 1024)) ++fileMappings;
  }
  const std::size_t anonMappings = mappings > fileMappings + 1 ? mappings - fileMappings : 1;
  const std::size_t pages = (anon + kPage - 1) / kPage;
  for (std::size_t m = 0; m < anonMappings && pages > 0; ++m) {
    // Each mapping its share of the pages, at least one.
    const std::size_t share = pages / anonMappings + (m < pages % anonMappings ? 1 : 0);
    const std::size_t length = (share > 0 ? share : 1) * kPage;
    void* at = ::mmap(nullptr, length, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | (m % 2 ? MAP_NORESERVE : 0), -1, 0);
    if (at == MAP_FAILED) {
      std::perror("mmap");
      return 1;
    }
    auto* bytes = static_cast<volatile unsigned char*>(at);
    for (std::size_t o = 0; o < length; o += kPage) bytes[o] = 1;
  }

  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("end_ns=%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  std::_Exit(0);
}
