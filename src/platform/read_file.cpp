#include "platform/read_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace platform {
namespace {
FileError Fail(const std::string& path, const std::string& words, int code) {
  return FileError{"reading " + path + ": " + words, code};
}
FileError Fail(const std::string& path, int code) { return Fail(path, std::strerror(code), code); }

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::uintmax_t maxBytes) {
  ReadResult out;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec) {
    out.error = Fail(path, ec.value());
    return out;
  }
  if (std::filesystem::is_directory(status)) {
    out.error = Fail(path, EISDIR);
    return out;
  }
  // A pipe or a device could keep the read waiting or going for ever.
  if (!std::filesystem::is_regular_file(status)) {
    out.error = Fail(path, "not a regular file", EINVAL);
    return out;
  }
  errno = 0;
  std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    out.error = Fail(path, errno != 0 ? errno : EIO);
    return out;
  }
  out.size = std::filesystem::file_size(path, ec);
  if (ec) {
    out.error = Fail(path, ec.value());
    return out;
  }
  if (out.size > maxBytes) {
    out.tooLarge = true;
    return out;
  }
  // Read to the end, however long the file has become since it was measured,
  // but never past the limit.
  char chunk[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
    out.bytes.append(chunk, n);
    if (out.bytes.size() > maxBytes) {
      out.bytes.clear();
      out.tooLarge = true;
      out.size = maxBytes + 1;
      return out;
    }
    if (n < sizeof chunk) break;
  }
  if (std::ferror(file.get())) {
    out.bytes.clear();
    out.error = Fail(path, errno != 0 ? errno : EIO);
  }
  return out;
}

}  // namespace platform
