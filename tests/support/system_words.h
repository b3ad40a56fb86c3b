#pragma once

// The system's words for a failure, as the program puts them in its
// messages: the C library's for an errno value, and on Windows the system's
// own for a GetLastError code (its file writes go through the Win32 API).
#include <QString>
#include <QStringList>
#include <cstring>

#if defined(_WIN32)
#include <winerror.h>
#endif

#include "platform/atomic_file.h"

namespace testsupport {

inline QString ErrnoWords(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

#if defined(_WIN32)
inline QString WindowsWords(unsigned long code) {
  return QString::fromLocal8Bit(platform::WindowsErrorWords(code));
}
#endif

}  // namespace testsupport
