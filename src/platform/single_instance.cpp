#include "platform/single_instance.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/u8_path.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

namespace platform {
namespace {

#if defined(_WIN32)
// The folder as Windows finally names it: links, junctions and short (8.3)
// names resolved, in upper case as Windows compares file names, with the
// user's name before it. Every spelling of one folder then gives one claim,
// in every session of the user. A folder that cannot be opened keeps the
// spelling given.
std::string ClaimKey(const std::string& key) {
  std::filesystem::path folder = core::U8Path(key);
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  std::wstring name = folder.wstring();
  HANDLE h = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    std::wstring final(32768, L'\0');
    const DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(h);
    if (n > 0 && n < final.size()) name = final.substr(0, n);
  }
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  wchar_t user[257] = {};
  DWORD size = 257;
  if (!GetUserNameW(user, &size)) user[0] = L'\0';
  return std::filesystem::path(std::wstring(user) + L"|" + name).string();
}
#else
const std::string& ClaimKey(const std::string& key) { return key; }
#endif

std::string ClaimName(const std::string& key) {
  return "pollen-note-" + std::to_string(std::hash<std::string>{}(ClaimKey(key)));
}

#if !defined(_WIN32)
// The folder for the claim's files: the user's runtime directory, or else a
// folder of our own in /tmp, made for this user alone and checked before use
// (anyone may create names in /tmp, so a name made first by another user, or
// a link planted there, must not be taken for ours).
struct ClaimFolder {
  std::string path;     // empty: no folder fit for the claim
  std::string problem;  // why /tmp's folder was not used
};

ClaimFolder CheckedTmpFolder(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return {{}, dir + ": " + std::strerror(errno)};
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return {{}, dir + ": " + std::strerror(errno)};
  if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) return {{}, dir + ": not a folder"};
  if (st.st_uid != ::geteuid()) return {{}, dir + ": owned by another user"};
  if ((st.st_mode & 077) != 0) return {{}, dir + ": open to other users"};
  return {dir, {}};
}

std::optional<std::string>& TmpFolderForTest() {
  static std::optional<std::string> folder;
  return folder;
}

// A runtime folder is used only when it is an absolute path to a folder of
// this user's that no one else may enter: an empty, relative, missing or
// foreign one (an environment kept across `su`, a typo) falls back to /tmp's.
bool UsableRuntimeFolder(const char* runtime) {
  if (runtime == nullptr || runtime[0] != '/') return false;
  struct stat st {};
  if (::stat(runtime, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Checked at each use: the claim and the channel are asked for once each.
ClaimFolder RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (UsableRuntimeFolder(runtime)) return ClaimFolder{runtime, {}};
  return CheckedTmpFolder(TmpClaimFolder());
}

// The claim's files, named after the program file and the user:
// "<folder>/<name>-<uid><suffix>"; empty without a folder fit for them.
std::string RuntimePath(const std::string& key, const char* suffix) {
  const ClaimFolder folder = RuntimeFolder();
  if (folder.path.empty()) return {};
  return folder.path + "/" + ClaimName(key) + "-" + std::to_string(getuid()) + suffix;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

enum class Lock { Taken, Held, Unavailable };
struct TakenLock {
  Lock lock = Lock::Unavailable;
  int fd = -1;  // open while the lock is taken
};

// A lock taken with flock: the kernel drops it when the process ends, so a
// crashed copy never blocks.
TakenLock TakeLock(int fd) {
  if (fd < 0) return {};
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {Lock::Taken, fd};
  const bool held = errno == EWOULDBLOCK;
  close(fd);
  return {held ? Lock::Held : Lock::Unavailable, -1};
}

// The settings folder itself, locked: copies that would share one settings
// file meet here whatever their environment says, and nothing is left behind.
TakenLock LockFolder(const std::string& folder) {
  return TakeLock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The claim in the runtime folder, which guards the channel's name there.
// Opened without following a link.
TakenLock LockRuntimeClaim(const std::string& key) {
  const std::string lock = RuntimePath(key, ".lock");
  if (lock.empty()) return {};
  return TakeLock(::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
}
#endif

}  // namespace

#if !defined(_WIN32)
std::string TmpClaimFolder() {
  if (TmpFolderForTest()) return *TmpFolderForTest();
  return "/tmp/pollen-note-" + std::to_string(::geteuid());
}

void SetTmpClaimFolderForTest(std::optional<std::string> folder) {
  TmpFolderForTest() = std::move(folder);
}
#endif

std::string ClaimFolderProblem() {
#if defined(_WIN32)
  return {};
#else
  return RuntimeFolder().problem;
#endif
}

bool ClaimSingleInstance(const std::string& key, const std::string& settingsFolder) {
  // The claims this process holds, each until the process ends.
  static std::set<std::string> held;
  if (held.count(key) != 0) return true;
#if defined(_WIN32)
  (void)settingsFolder;
  // Global: a copy in another session of the user (a second sign-in, a
  // remote desktop) holds the same claim.
  const std::string name = "Global\\" + ClaimName(key);
  HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
  if (mutex == nullptr) return true;  // no guard available: run rather than refuse
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  held.insert(key);  // the handle stays open until the process ends
  return true;
#else
  // Both locks: the folder's refuses a copy started with another runtime
  // folder (or none), the runtime folder's a copy on a file system without
  // locks. A lock that cannot be taken for another reason than another
  // copy holding it is no guard: the program runs rather than refuses.
  const std::string folder = settingsFolder.empty() ? FolderOf(key) : settingsFolder;
  const TakenLock folderLock = LockFolder(folder);
  if (folderLock.lock == Lock::Held) return false;
  if (LockRuntimeClaim(key).lock == Lock::Held) {
    if (folderLock.fd >= 0) close(folderLock.fd);
    return false;
  }
  held.insert(key);  // the locks' descriptors stay open until the process ends
  return true;
#endif
}

std::string RunningCopyChannelName(const std::string& key) {
#if defined(_WIN32)
  return ClaimName(key);
#else
  return RuntimePath(key, ".sock");
#endif
}

}  // namespace platform
