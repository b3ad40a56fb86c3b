#pragma once

// Byte 0x80 in code page 932: iconv's has no character for it (U+FFFD when
// read, "?" when written); Windows' reads it as U+0080 and writes that back
// as the byte.
namespace testsupport {
#if defined(_WIN32)
inline constexpr char16_t kByte80Read = u'\u0080';
inline constexpr char kByte80Written = '\x80';
#else
inline constexpr char16_t kByte80Read = u'\uFFFD';
inline constexpr char kByte80Written = '?';
#endif
}  // namespace testsupport
