// Writes src/platform/cp932_table.inc, the code page 932 tables compiled
// into the POSIX program, from this machine's iconv "CP932" converter:
//   scripts/cp932_table.sh
// The written file is the source; the build never runs this program.
#include <gnu/libc-version.h>

#include <cstdio>
#include <vector>

#include "platform/cp932_iconv.h"

namespace {

using platform::Cp932Answers;

constexpr unsigned kPerLine = 8;

// One table row: kPerLine values a line, each line named by its first index.
template <class Value>
void PrintRow(const char* comment, const Value* values, unsigned count, unsigned firstIndex) {
  std::printf("    // %s\n    {\n", comment);
  for (unsigned i = 0; i < count; i += kPerLine) {
    std::printf("        /* %04X */", firstIndex + i);
    for (unsigned k = i; k < count && k < i + kPerLine; ++k)
      std::printf(" 0x%04X,", static_cast<unsigned>(values[k]));
    std::printf("\n");
  }
  std::printf("    },\n");
}

// A table of 256 small values, kPerLine a line.
template <class Value>
void PrintIndex(const char* type, const char* name, const Value* values, const char* format) {
  std::printf("constexpr %s %s[256] = {\n", type, name);
  for (unsigned i = 0; i < 256; i += kPerLine) {
    std::printf("    /* %02X */", i);
    for (unsigned k = i; k < i + kPerLine; ++k)
      std::printf(format, static_cast<unsigned>(values[k]));
    std::printf("\n");
  }
  std::printf("};\n\n");
}

}  // namespace

int main() {
  const auto answers = platform::AskIconvCp932();
  if (!answers) {
    std::fprintf(stderr, "cp932_table_gen: the C library has no iconv CP932 converter here\n");
    return 1;
  }
  const Cp932Answers& a = *answers;

  // The trails that follow any lead byte, so that pair rows hold no more.
  unsigned firstTrail = 0x100, lastTrail = 0;
  std::vector<unsigned> leads;
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!a.lead[lead]) continue;
    leads.push_back(lead);
    for (unsigned trail = 0; trail < 256; ++trail) {
      if (a.pair[lead << 8 | trail] == Cp932Answers::kNoPair) continue;
      if (trail < firstTrail) firstTrail = trail;
      if (trail > lastTrail) lastTrail = trail;
    }
  }
  if (firstTrail > lastTrail) firstTrail = lastTrail = 0;
  // The blocks of 256 BMP characters where any character has a code.
  std::vector<unsigned> blocks;
  for (unsigned block = 0; block < 256; ++block) {
    for (unsigned c = block << 8; c < (block + 1) << 8; ++c) {
      if (a.code[c] == Cp932Answers::kNoCode) continue;
      blocks.push_back(block);
      break;
    }
  }
  // Row 0 of each table is the empty one, so row numbers fit a byte.
  if (leads.size() > 255 || blocks.size() > 255) {
    std::fprintf(stderr, "cp932_table_gen: %zu lead bytes and %zu code blocks do not fit a byte\n",
                 leads.size(), blocks.size());
    return 1;
  }

  std::printf(
      "// Code page 932 as the C library's iconv \"CP932\" converter (glibc %s)\n"
      "// answers it, written by tools/cp932_table_gen.cpp. Do not edit: run\n"
      "// scripts/cp932_table.sh to write it again.\n"
      "// clang-format off\n\n",
      gnu_get_libc_version());

  std::printf("// What each byte decodes to on its own: U+FFFD for bad bytes and lead bytes.\n");
  PrintIndex("char16_t", "kSingle", a.single.data(), " 0x%04X,");

  unsigned leadRow[256] = {};
  for (unsigned i = 0; i < leads.size(); ++i) leadRow[leads[i]] = i + 1;
  std::printf("// For each lead byte its row in kPairs; 0 for every other byte.\n");
  PrintIndex("std::uint8_t", "kLeadRow", leadRow, " %3u,");

  std::printf(
      "// The trails any lead byte takes; a pair row covers these.\n"
      "constexpr unsigned kFirstTrail = 0x%02X;\n"
      "constexpr unsigned kLastTrail = 0x%02X;\n\n",
      firstTrail, lastTrail);
  const unsigned trails = lastTrail - firstTrail + 1;
  std::printf(
      "// What each lead and trail decode to, or 0 where the pair is not valid.\n"
      "constexpr char16_t kPairs[%zu][%u] = {\n",
      leads.size() + 1, trails);
  const std::vector<char16_t> none(trails, Cp932Answers::kNoPair);
  PrintRow("row 0: no lead byte", none.data(), trails, firstTrail);
  for (unsigned i = 0; i < leads.size(); ++i) {
    char comment[32];
    std::snprintf(comment, sizeof comment, "lead %02X", leads[i]);
    PrintRow(comment, &a.pair[leads[i] << 8 | firstTrail], trails, leads[i] << 8 | firstTrail);
  }
  std::printf("};\n\n");

  unsigned blockRow[256] = {};
  for (unsigned i = 0; i < blocks.size(); ++i) blockRow[blocks[i]] = i + 1;
  std::printf(
      "// For each block of 256 BMP characters (by the code point's high byte) its\n"
      "// row in kCodes; 0 for a block where no character has a code.\n");
  PrintIndex("std::uint8_t", "kCodeRow", blockRow, " %3u,");
  std::printf(
      "// The code of each character: the byte (below 0x100), lead << 8 | trail, or\n"
      "// 0xFFFF for a character code page 932 lacks.\n"
      "constexpr std::uint16_t kCodes[%zu][256] = {\n",
      blocks.size() + 1);
  const std::vector<std::uint16_t> noCodes(256, Cp932Answers::kNoCode);
  PrintRow("row 0: no character has a code", noCodes.data(), 256, 0);
  for (unsigned i = 0; i < blocks.size(); ++i) {
    char comment[32];
    std::snprintf(comment, sizeof comment, "U+%02X00 to U+%02XFF", blocks[i], blocks[i]);
    PrintRow(comment, &a.code[blocks[i] << 8], 256, blocks[i] << 8);
  }
  std::printf("};\n");
  return 0;
}
