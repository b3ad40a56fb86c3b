#pragma once

// The code page 932 tables compiled into the POSIX program
// (platform/cp932_table.inc), one entry at a time, in the form the tables
// take; the conversions in platform/cp932.h read them directly.
#if !defined(_WIN32)

#include <cstdint>

namespace platform::cp932_table {

// No pair decodes to U+0000, so it marks a lead/trail pair that is not valid.
inline constexpr char16_t kNoPair = 0;
// Trail bytes stop at 0xFC, so 0xFFFF is never a code.
inline constexpr std::uint16_t kNoCode = 0xFFFF;

// What the byte decodes to on its own: U+FFFD for bad bytes and lead bytes.
char16_t Single(unsigned byte);
// True when the byte starts a pair.
bool IsLead(unsigned byte);
// What lead and trail decode to together, or kNoPair.
char16_t Pair(unsigned lead, unsigned trail);
// The code of a BMP character: the byte (below 0x100), lead << 8 | trail, or
// kNoCode for a character code page 932 lacks.
std::uint16_t Code(char16_t character);

}  // namespace platform::cp932_table

#endif
