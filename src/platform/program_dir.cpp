/*
 * Finds the running program's file and folder by asking the system on each call, unless a folder
 * has been fixed. That one override is shared state, which both lookups consult first.
 */
#include "platform/program_dir.h"

#include "core/u8_path.h"

#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {
namespace {
// Returned by reference so that the setter can assign through it; empty means the real location
// counts.
std::optional<std::string>& FixedDir() {
  static std::optional<std::string> dir;
  return dir;
}

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif
}  // namespace

namespace {
std::string RealProgramPath() {
#if defined(_WIN32)
  wchar_t buf[32768];
  const DWORD n = GetModuleFileNameW(nullptr, buf, 32768);
  return std::filesystem::path(std::wstring(buf, n)).string();
#else
  std::error_code ec;
  // The error_code overload reports failure without throwing, and the caller then gets an empty
  // string.
  const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
#endif
}
}  // namespace

std::string ProgramPath() {
  const std::string real = RealProgramPath();
  if (!FixedDir()) return real;
  // A test that moves the program folder moves the program file with it.
  return (core::U8Path(*FixedDir()) / core::U8Path(real).filename()).string();
}

std::string ProgramDir() {
  std::string dir =
      FixedDir() ? *FixedDir() : core::U8Path(RealProgramPath()).parent_path().string();
  // Callers can append a file name directly: "/opt/x" becomes "/opt/x/", while "/opt/x/" stays as
  // it is.
  if (dir.empty() || dir.back() != kSeparator) dir.push_back(kSeparator);
  return dir;
}

// Passing nullopt brings back the real location.
void SetProgramDirForTest(std::optional<std::string> dir) { FixedDir() = std::move(dir); }

}  // namespace platform
