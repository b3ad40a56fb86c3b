#include "platform/settings_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/settings_file.h"
#include "core/u8_path.h"
#include "platform/program_dir.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace platform {
namespace {

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// The install rules put the program into <prefix>/bin and this file into
// <prefix>/share: only an installed program has it beside its folder. (The
// program's own share/pollen-note/ cannot tell: for a per-user install that
// is the data folder itself.)
constexpr const char* kInstalledMark = "../share/metainfo/org.pollen_note.PollenNote.metainfo.xml";

std::string WithSeparator(std::string dir) {
  if (dir.empty() || dir.back() != kSeparator) dir.push_back(kSeparator);
  return dir;
}

std::string Environment(const char* name) {
#if defined(_WIN32)
  std::wstring wide(name, name + std::strlen(name));
  const wchar_t* value = _wgetenv(wide.c_str());
  return value ? std::filesystem::path(value).string() : std::string();
#else
  const char* value = std::getenv(name);
  return value ? value : "";
#endif
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

std::string ChooseSettingsDir(const SettingsDirFacts& facts) {
  if (facts.settingsBeside || !facts.installed) return facts.programDir;
#if defined(_WIN32)
  if (facts.dataHome.empty()) return facts.programDir;
  return WithSeparator(WithSeparator(facts.dataHome) + "pollen-note");
#else
  // Only an absolute $XDG_DATA_HOME counts.
  if (!facts.dataHome.empty() && facts.dataHome.front() == '/') {
    return WithSeparator(WithSeparator(facts.dataHome) + "pollen-note");
  }
  if (facts.home.empty() || facts.home.front() != '/') return facts.programDir;
  return WithSeparator(facts.home) + ".local/share/pollen-note/";
#endif
}

SettingsDirFacts CurrentSettingsDirFacts() {
  SettingsDirFacts facts;
  facts.programDir = ProgramDir();
  const std::filesystem::path dir = core::U8Path(facts.programDir);
  facts.installed = Exists(dir / kInstalledMark);
  facts.settingsBeside = Exists(dir / core::kSettingsFileName);
#if defined(_WIN32)
  facts.dataHome = Environment("LOCALAPPDATA");
#else
  facts.dataHome = Environment("XDG_DATA_HOME");
  facts.home = Environment("HOME");
#endif
  return facts;
}

std::string SettingsDir() { return ChooseSettingsDir(CurrentSettingsDirFacts()); }

std::optional<FileError> MakeSettingsDir(const std::string& dir) {
  const std::filesystem::path path = core::U8Path(dir);
  if (Exists(path)) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path().parent_path(), ec);
#if defined(_WIN32)
  // The local application data is the user's own already.
  if (!ec) std::filesystem::create_directory(path.parent_path(), ec);
  if (ec) return FileError{ec.message(), ec.value()};
#else
  if (ec) return FileError{ec.message(), ec.value()};
  // The user's texts: no other user may list or read them.
  if (::mkdir(path.parent_path().c_str(), 0700) != 0 && errno != EEXIST) {
    const int code = errno;
    return FileError{std::strerror(code), code};
  }
#endif
  return std::nullopt;
}

}  // namespace platform
