// The code page 932 converter on 50 MB of damaged text in one piece: bad
// bytes, incomplete pairs, NUL bytes and a lead byte at the very end. Only
// correctness is checked here; how the time grows is for the benchmarks.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>

#include "platform/cp932.h"
#include "support/cp932_byte80.h"

namespace {

// One stretch of input, what it decodes to and what that encodes back to.
// Its length is odd, so the stretches meet the converter's eight-byte ASCII
// blocks at every offset.
constexpr char kBytesRaw[] =
    "ab\0\x80"
    "c\xA0\xFD\xFE\xFF"  // bytes that are never valid
    "\x81\n"             // a lead byte before a line feed
    "\x85@"              // a pair that is not assigned
    "\x83\x81\x83\x82"   // メモ
    "\xB1"               // ｱ
    "\x87\x40"           // ①
    "\xED\x40"           // a kanji under its second code
    "\x82\r\n"           // a lead byte before CR LF
    "\0\0xyz!";
constexpr char16_t kTextRaw[] =
    u"ab\0\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\n\uFFFD@メモｱ①\u7E8A\uFFFD\r\n\0\0xyz!";
constexpr char kBackRaw[] =
    "ab\0?c?????\n?@\x83\x81\x83\x82\xB1\x87\x40"
    "\xFA\x5C?\r\n\0\0xyz!";

// The fourth byte, 0x80, reads and writes back as the system's code page 932
// has it (the strings above give iconv's way).
constexpr std::size_t kByte80At = 3;
using testsupport::kByte80Read;
using testsupport::kByte80Written;

const std::string kBytes(kBytesRaw, sizeof kBytesRaw - 1);
const std::u16string kText = [] {
  std::u16string text(kTextRaw, std::size(kTextRaw) - 1);
  text[kByte80At] = kByte80Read;
  return text;
}();
const std::string kBack = [] {
  std::string back(kBackRaw, sizeof kBackRaw - 1);
  back[kByte80At] = kByte80Written;
  return back;
}();

TEST(BadTextTest, OneStretchAsExpected) {
  ASSERT_EQ(kBytes.size() % 2, 1u);
  EXPECT_EQ(platform::DecodeCp932(kBytes), kText);
  EXPECT_EQ(platform::EncodeCp932(kText), kBack);
}

// True when `whole` is `count` copies of `piece` followed by `tail`.
template <class Char>
bool IsRepeated(std::basic_string_view<Char> whole, std::basic_string_view<Char> piece,
                std::size_t count, std::basic_string_view<Char> tail) {
  if (whole.size() != count * piece.size() + tail.size()) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (whole.substr(i * piece.size(), piece.size()) != piece) return false;
  return whole.substr(count * piece.size()) == tail;
}

TEST(BadTextTest, FiftyMegabytesConvertInOnePiece) {
  constexpr std::size_t kSize = std::size_t{50} << 20;
  const std::size_t count = kSize / kBytes.size() + 1;
  std::string bytes;
  bytes.reserve(count * kBytes.size() + 1);
  for (std::size_t i = 0; i < count; ++i) bytes += kBytes;
  bytes += '\x82';  // cut off by the end

  std::u16string text = platform::DecodeCp932(bytes);
  bytes = std::string();  // memory back before the way home
  EXPECT_TRUE(IsRepeated<char16_t>(text, kText, count, u"\uFFFD"));
  const std::string back = platform::EncodeCp932(text);
  EXPECT_EQ(platform::Cp932Length(text), back.size());
  text = std::u16string();
  EXPECT_TRUE(IsRepeated<char>(back, kBack, count, "?"));
}

}  // namespace
