#pragma once

// The POSIX file writes shared by the all-or-nothing replacements.
#if !defined(_WIN32)

#include <string>
#include <string_view>

namespace platform {

// Writes every byte, going on after short writes and interrupted calls.
// Returns 0 or the error number.
int WriteAll(int fd, std::string_view bytes);

// Flushes a file or folder to disk (through the function a test may set, see
// SetSyncFunctionForTest), going on after interrupted calls. Returns 0 or the
// error number.
int SyncFile(int fd);

// Copies every extended attribute of `from` (access lists included: they are
// attributes too) to the open file `to`. False when one could not be copied
// (the others are copied all the same).
bool CopyAttributes(const std::string& from, int to);

}  // namespace platform

#endif
