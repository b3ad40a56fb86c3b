#pragma once

// What the C library's iconv "CP932" converter answers for every input it can
// be asked about one at a time: every single byte, every trail after every
// lead byte, every BMP character. The compiled-in conversion tables are
// written from these answers (tools/cp932_table_gen.cpp), and the tests
// compare them again with the machine's own converter. The program itself
// never asks iconv.
#if !defined(_WIN32)

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/cp932_table.h"

namespace platform {

// The answers in the tables' form (platform/cp932_table.h), each input at its
// own index.
struct Cp932Answers {
  static constexpr char16_t kNoPair = cp932_table::kNoPair;
  static constexpr std::uint16_t kNoCode = cp932_table::kNoCode;

  // What a byte decodes to on its own: U+FFFD for bad bytes and lead bytes.
  std::array<char16_t, 256> single{};
  // Bytes the converter takes as the start of a pair.
  std::array<bool, 256> lead{};
  // Indexed by lead << 8 | trail: one BMP character, or kNoPair.
  std::vector<char16_t> pair = std::vector<char16_t>(0x10000, kNoPair);
  // Indexed by BMP code point: the byte (below 0x100), the lead/trail pair
  // (lead << 8 | trail), or kNoCode for a character code page 932 lacks.
  std::vector<std::uint16_t> code = std::vector<std::uint16_t>(0x10000, kNoCode);
};

// Every answer, or nothing when the C library has no CP932 converter.
std::optional<Cp932Answers> AskIconvCp932();

}  // namespace platform

#endif
