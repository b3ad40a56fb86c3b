// The code page 932 tables compiled into the POSIX program against this
// machine's iconv "CP932", entry by entry: every single byte, every trail
// after every lead byte, every BMP code point.
#include "platform/cp932_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/cp932_iconv.h"
#include "support/rights.h"

namespace {

using platform::Cp932Answers;
namespace table = platform::cp932_table;

// The converter's answers, asked once per test program.
const std::optional<Cp932Answers>& Iconv() {
  static const std::optional<Cp932Answers> answers = platform::AskIconvCp932();
  return answers;
}

#define PN_SKIP_WITHOUT_ICONV()              \
  PN_SKIP_WITHOUT_RIGHT(Iconv().has_value(), \
                        "the C library has no iconv CP932 converter to compare the tables with")

std::string Hex(const char* format, unsigned value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// What a byte or pair decodes to, in words.
std::string Decoded(char16_t u) {
  if (u == table::kNoPair) return "no character";
  return Hex("U+%04X", u);
}

// What a character encodes as, in words.
std::string Encoded(std::uint16_t code) {
  if (code == table::kNoCode) return "no code";
  return code < 0x100 ? Hex("%02X", code) : Hex("%02X ", code >> 8) + Hex("%02X", code & 0xFF);
}

// The inputs where the tables and iconv part, counted, the first few kept.
class Differences {
 public:
  template <class Value, class Describe>
  void Check(const std::string& input, Value inTables, Value fromIconv, Describe describe) {
    if (inTables == fromIconv) return;
    if (++count_ <= kShown)
      lines_ +=
          "\n  " + input + ": tables " + describe(inTables) + ", iconv " + describe(fromIconv);
  }
  bool None() const { return count_ == 0; }
  std::string Report(const char* what) const {
    return "the compiled tables " + std::string(what) + " " + std::to_string(count_) +
           " input(s) otherwise than this machine's iconv CP932" +
           (count_ > kShown ? " (the first " + std::to_string(kShown) + " below)" : "") +
           "; scripts/cp932_table.sh writes the tables again from it:" + lines_;
  }

 private:
  static constexpr std::size_t kShown = 20;
  std::size_t count_ = 0;
  std::string lines_;
};

TEST(Cp932TableTest, DecodesEveryByteAndPairAsIconv) {
  PN_SKIP_WITHOUT_ICONV();
  const Cp932Answers& iconv = *Iconv();
  Differences d;
  const auto leadOrNot = [](bool lead) { return std::string(lead ? "a lead byte" : "no lead"); };
  for (unsigned b = 0; b < 256; ++b) {
    const std::string input = "byte " + Hex("%02X", b);
    d.Check(input, table::Single(b), iconv.single[b], Decoded);
    d.Check(input, table::IsLead(b), iconv.lead[b], leadOrNot);
  }
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!table::IsLead(lead) && !iconv.lead[lead]) continue;
    for (unsigned trail = 0; trail < 256; ++trail)
      d.Check("bytes " + Hex("%02X ", lead) + Hex("%02X", trail), table::Pair(lead, trail),
              iconv.pair[lead << 8 | trail], Decoded);
  }
  EXPECT_TRUE(d.None()) << d.Report("decode");
}

// The surrogates too: iconv takes none of them alone, nor may the tables.
TEST(Cp932TableTest, EncodesEveryBmpCodePointAsIconv) {
  PN_SKIP_WITHOUT_ICONV();
  const Cp932Answers& iconv = *Iconv();
  Differences d;
  for (unsigned c = 0; c < 0x10000; ++c)
    d.Check(Hex("U+%04X", c), table::Code(static_cast<char16_t>(c)), iconv.code[c], Encoded);
  EXPECT_TRUE(d.None()) << d.Report("encode");
}

}  // namespace
