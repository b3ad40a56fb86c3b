/*
 * Reads regular files, either whole into memory under a size limit or through a descriptor left
 * open for the caller. Windows and POSIX have separate implementations of the same functions.
 * ReadWholeFile turns away what is not a regular file, compares the measured length with the
 * limit, then reads in chunks and checks the limit again as the bytes come. OpenRegularFile hands
 * out a descriptor with its size, from which ReadUpTo can fill a buffer, and OpenedFile closes it.
 */
#include "platform/read_file.h"
#include "core/u8_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

// The number is passed in by value, so errno is read before strerror has a chance to change it.
FileError Fail(int code) { return FileError{std::strerror(code), code}; }

}  // namespace

#if defined(_WIN32)

namespace {
// unique_ptr calls this for a non-null pointer only, so each early return closes the file without
// a test here.
struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::uintmax_t maxBytes) {
  ReadResult out;
  std::error_code ec;
  const auto status = std::filesystem::status(core::U8Path(path), ec);
  if (ec) {
    out.error = Fail(ec.value());
    return out;
  }
  if (std::filesystem::is_directory(status)) {
    out.error = Fail(EISDIR);
    return out;
  }
  if (!std::filesystem::is_regular_file(status)) {
    out.error = FileError{"", kNotRegularFile};
    return out;
  }
  // Cleared so that a stale value is not reported; if the failed open sets nothing, EIO stands in.
  errno = 0;
  std::unique_ptr<std::FILE, Closer> file(_wfopen(core::U8Path(path).c_str(), L"rb"));
  if (!file) {
    out.error = Fail(errno != 0 ? errno : EIO);
    return out;
  }
  out.size = std::filesystem::file_size(core::U8Path(path), ec);
  if (ec) {
    out.error = Fail(ec.value());
    return out;
  }
  if (out.size > maxBytes) {
    out.tooLarge = true;
    return out;
  }
  char chunk[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
    out.bytes.append(chunk, n);
    // The file may have grown since it was measured. With a limit of 100000, the second full chunk
    // brings 131072 bytes: they are dropped and size becomes 100001, meaning only "over the
    // limit".
    if (out.bytes.size() > maxBytes) {
      out.bytes.clear();
      out.tooLarge = true;
      out.size = maxBytes + 1;
      return out;
    }
    // A short count means the end or an error; ferror below tells which, and an error discards the
    // part already read.
    if (n < sizeof chunk) break;
  }
  if (std::ferror(file.get())) {
    out.bytes.clear();
    out.error = Fail(errno != 0 ? errno : EIO);
  }
  return out;
}

OpenedFile::~OpenedFile() {
  if (fd >= 0) ::_close(fd);
}

OpenedFile OpenRegularFile(const std::string& path, bool createAbsent) {
  OpenedFile file;
  std::error_code ec;
  const std::filesystem::path wide = core::U8Path(path);
  const auto status = std::filesystem::status(wide, ec);
  // An absent file, or one whose status cannot be had, passes this test and is left to the open
  // below.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return file;
  if (createAbsent)
    file.fd = ::_wopen(wide.c_str(), _O_RDWR | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
  // Also the fallback when opening for writing was refused, as for a read-only file.
  if (file.fd < 0) file.fd = ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
  if (file.fd >= 0) file.size = std::filesystem::file_size(wide, ec);
  return file;
}

std::size_t ReadUpTo(int fd, char* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // _read returns an int, so a request is capped at 1 GiB: 3 GiB takes at least three rounds.
    const int chunk = static_cast<int>(std::min<std::size_t>(size - done, 1u << 30));
    const int n = ::_read(fd, into + done, static_cast<unsigned>(chunk));
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

#else

namespace {
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

ReadResult ReadWholeFile(const std::string& path, std::uintmax_t maxBytes) {
  ReadResult out;
  // Opened before it is looked at, so what is checked is what is read; a pipe
  // or a device opened without waiting cannot keep the open from returning.
  const Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) {
    out.error = Fail(errno);
    return out;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) {
    out.error = Fail(errno);
    return out;
  }
  // Opening a folder read-only succeeds on POSIX, so it has to be caught here.
  if (S_ISDIR(st.st_mode)) {
    out.error = Fail(EISDIR);
    return out;
  }
  // A pipe or a device could keep the read waiting or going for ever.
  if (!S_ISREG(st.st_mode)) {
    out.error = FileError{"", kNotRegularFile};
    return out;
  }
  out.size = static_cast<std::uintmax_t>(st.st_size);
  if (out.size > maxBytes) {
    out.tooLarge = true;
    return out;
  }
  // Read to the end, however long the file has become since it was measured,
  // but never past the limit.
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
    if (n < 0) {
      // A signal interrupted the read before any data came; nothing is lost by asking again.
      if (errno == EINTR) continue;
      out.bytes.clear();
      out.error = Fail(errno);
      return out;
    }
    // Only zero is the end here: a short read just leads to another round.
    if (n == 0) break;
    out.bytes.append(chunk, static_cast<std::size_t>(n));
    if (out.bytes.size() > maxBytes) {
      out.bytes.clear();
      out.tooLarge = true;
      out.size = maxBytes + 1;
      return out;
    }
  }
  return out;
}

OpenedFile::~OpenedFile() {
  if (fd >= 0) ::close(fd);
}

OpenedFile OpenRegularFile(const std::string& path, bool createAbsent) {
  OpenedFile file;
  struct stat st {};
  // Something else than a file in its place is not even opened: opening a
  // device can have effects of its own.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return file;
  constexpr int kFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (createAbsent) file.fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  if (file.fd < 0) file.fd = ::open(path.c_str(), O_RDONLY | kFlags);
  if (file.fd < 0) return file;
  // The path may have come to name something else since stat, so the descriptor itself is checked.
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(file.fd);
    // Without this the destructor would close the same number again, which might by then belong to
    // another file.
    file.fd = -1;
    return file;
  }
  file.size = static_cast<std::uintmax_t>(st.st_size);
  return file;
}

std::size_t ReadUpTo(int fd, char* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, into + done, size - done);
    // Must come before the next test, which would take the interruption for the end.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

#endif

}  // namespace platform
