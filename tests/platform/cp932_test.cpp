/*
 * Holds the code page 932 converter to its rules in both directions. Tables of rows pin down
 * chosen characters, bad input and duplicate codes; loops then run through the one- and two-byte
 * inputs to check that bytes come back, and that the shortcut answering this without converting
 * agrees. Longer texts put other characters after ASCII runs of many lengths. Outside Windows the
 * C library's iconv serves as a second opinion. Rows and constants that differ between the
 * platforms sit behind _WIN32.
 */
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "support/cp932_byte80.h"

#if !defined(_WIN32)
#include <iconv.h>

#include <bit>
#include <optional>
#endif

namespace {

using platform::Cp932Length;
using platform::DecodeCp932;
using platform::EncodeCp932;
using platform::IsCp932Encodable;

// Takes unsigned values so that bytes above 7F can be written as plain hex numbers; a NUL is kept
// like any other byte.
std::string Bytes(std::initializer_list<unsigned> values) {
  std::string s;
  for (unsigned v : values) s.push_back(static_cast<char>(v));
  return s;
}

// For text that a u"" literal cannot carry into a string: a NUL in the middle, which would end it,
// and lone surrogates.
std::u16string Units(std::initializer_list<char16_t> values) { return std::u16string(values); }

std::string Hex(unsigned value) {
  // Room for the widest value, eight hex digits and the NUL; %04X pads short values but does not
  // cut long ones.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", value);
  return buf;
}

// Names each row of a table after its `name`, in test names and messages.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  // googletest takes only letters, digits and underscores here, and each name once in a suite, so
  // the rows are named accordingly.
  return info.param.name;
}

// Bytes and the text they stand for.
struct CodeCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};

// googletest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class Cp932BothWaysTest : public testing::TestWithParam<CodeCase> {};

TEST_P(Cp932BothWaysTest, DecodesAndEncodes) {
  const CodeCase& c = GetParam();
  EXPECT_EQ(DecodeCp932(c.bytes), c.text);
  EXPECT_EQ(EncodeCp932(c.text), c.bytes);
  // The length is counted in encoded bytes, not characters: the two characters of "Memo" count 4.
  EXPECT_EQ(Cp932Length(c.text), c.bytes.size());
}

// Where code page 932 parts from plain Shift_JIS, its extensions, and the
// preferred one of each duplicated character.
INSTANTIATE_TEST_SUITE_P(
    Codes, Cp932BothWaysTest,
    testing::Values(CodeCase{"Empty", "", u""}, CodeCase{"Backslash", Bytes({0x5C}), u"\\"},
                    CodeCase{"Tilde", Bytes({0x7E}), u"~"},
                    CodeCase{"NulPassesThrough", Bytes({0x41, 0x00, 0x42}), Units({u'A', 0, u'B'})},
                    CodeCase{"FullwidthTilde", Bytes({0x81, 0x60}), u"\uFF5E"},
                    CodeCase{"ParallelTo", Bytes({0x81, 0x61}), u"\u2225"},
                    CodeCase{"FullwidthHyphenMinus", Bytes({0x81, 0x7C}), u"\uFF0D"},
                    CodeCase{"FullwidthCent", Bytes({0x81, 0x91}), u"\uFFE0"},
                    CodeCase{"FullwidthPound", Bytes({0x81, 0x92}), u"\uFFE1"},
                    CodeCase{"FullwidthNot", Bytes({0x81, 0xCA}), u"\uFFE2"},
                    CodeCase{"IdeographicSpace", Bytes({0x81, 0x40}), u"\u3000"},
                    CodeCase{"ApproximatelyEqual", Bytes({0x81, 0xE0}), u"\u2252"},
                    CodeCase{"NecCircledOne", Bytes({0x87, 0x40}), u"\u2460"},
                    CodeCase{"NecRomanOne", Bytes({0x87, 0x54}), u"\u2160"},
                    CodeCase{"IbmSmallRomanOne", Bytes({0xFA, 0x40}), u"\u2170"},
                    CodeCase{"IbmKanji", Bytes({0xFA, 0x5C}), u"\u7E8A"},
                    CodeCase{"UserDefinedFirst", Bytes({0xF0, 0x40}), u"\uE000"},
                    CodeCase{"UserDefinedLast", Bytes({0xF9, 0xFC}), u"\uE757"},
                    CodeCase{"HalfwidthFirst", Bytes({0xA1}), u"\uFF61"},
                    CodeCase{"HalfwidthA", Bytes({0xB1}), u"\uFF71"},
                    CodeCase{"HalfwidthLast", Bytes({0xDF}), u"\uFF9F"},
                    CodeCase{"Memo", Bytes({0x83, 0x81, 0x83, 0x82}), u"メモ"},
                    CodeCase{"Mixed", Bytes({0x61, 0x82, 0xA0, 0x0D, 0x0A, 0xB1, 0x3F}),
                             u"aあ\r\nｱ?"}),
    CaseName<CodeCase>);

class Cp932DecodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(Cp932DecodeTest, ReplacesEachBadByte) {
  // For 85 40 the pair has no character, so 85 alone gives U+FFFD and 40 is read afresh as "@".
  // Swallowing both bytes would lose a good character.
  EXPECT_EQ(DecodeCp932(GetParam().bytes), GetParam().text);
}

// A lead byte that is not completed is one bad byte; decoding goes on at the
// byte after it, which may start a character of its own.
INSTANTIATE_TEST_SUITE_P(
    BadBytes, Cp932DecodeTest,
    testing::Values(CodeCase{"LeadThenLineFeed", Bytes({0x81, 0x0A}), u"\uFFFD\n"},
                    CodeCase{"LeadThenNul", Bytes({0x81, 0x00}), Units({0xFFFD, 0})},
                    CodeCase{"LeadThenDelete", Bytes({0x81, 0x7F}), u"\uFFFD\u007F"},
                    CodeCase{"UnassignedPair", Bytes({0x85, 0x40}), u"\uFFFD@"},
                    CodeCase{"UnassignedPairThenPair", Bytes({0x85, 0x81, 0x40}), u"\uFFFD\u3000"},
                    CodeCase{"LoneLead", Bytes({0x82}), u"\uFFFD"},
                    CodeCase{"LeadAtEnd", Bytes({0x61, 0x82, 0xA0, 0x82}), u"aあ\uFFFD"}),
    CaseName<CodeCase>);

#if !defined(_WIN32)
// The C library rejects these bytes outright; Windows maps some of them.
INSTANTIATE_TEST_SUITE_P(
    RejectedBytes, Cp932DecodeTest,
    testing::Values(CodeCase{"Byte80", Bytes({0x80}), u"\uFFFD"},
                    CodeCase{"ByteA0", Bytes({0xA0}), u"\uFFFD"},
                    CodeCase{"BytesFDtoFF", Bytes({0x61, 0xFD, 0xFE, 0xFF, 0x62}),
                             u"a\uFFFD\uFFFD\uFFFDb"},
                    CodeCase{"LeadThenBadByte", Bytes({0x81, 0xFD}), u"\uFFFD\uFFFD"}),
    CaseName<CodeCase>);
#endif

class Cp932EncodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(Cp932EncodeTest, GivesTheseBytes) {
  const CodeCase& c = GetParam();
  EXPECT_EQ(EncodeCp932(c.text), c.bytes);
  // The length has to count replacements as the encoder writes them, one "?" for each, or a size
  // worked out beforehand would be off.
  EXPECT_EQ(Cp932Length(c.text), c.bytes.size());
}

// One "?" for each code point that has no code, not for each UTF-16 unit: a surrogate pair gives
// one, a lone surrogate one of its own. In HighThenPair the first high surrogate stands alone and
// the next two units form a pair, hence two.
INSTANTIATE_TEST_SUITE_P(
    Lacking, Cp932EncodeTest,
    testing::Values(CodeCase{"Accented", "caf?", u"caf\u00E9"}, CodeCase{"Hangul", "?", u"\uAC00"},
                    CodeCase{"ReplacementCharacter", "?", u"\uFFFD"},
                    CodeCase{"QuestionMark", "?", u"?"},
                    CodeCase{"SurrogatePair", "?", u"\U0001F600"},
                    CodeCase{"AstralKanji", "a?b", u"a\U00020B9Fb"},
                    CodeCase{"LoneHigh", "?", Units({0xD83D})},
                    CodeCase{"LoneLow", "?", Units({0xDE00})},
                    CodeCase{"HighAtEnd", "a?", Units({u'a', 0xD83D})},
                    CodeCase{"LowThenHigh", "??b", Units({0xDE00, 0xD83D, u'b'})},
                    CodeCase{"HighThenPair", "??", Units({0xD83D, 0xD83D, 0xDE00})}),
    CaseName<CodeCase>);

#if !defined(_WIN32)
// The C library's encoder also takes these look-alikes, one way: the bytes
// decode as other characters (5C as the backslash, 815C as U+2015).
INSTANTIATE_TEST_SUITE_P(OneWay, Cp932EncodeTest,
                         testing::Values(CodeCase{"YenSign", Bytes({0x5C}), u"\u00A5"},
                                         CodeCase{"Overline", Bytes({0x7E}), u"\u203E"},
                                         CodeCase{"WaveDash", Bytes({0x81, 0x60}), u"\u301C"},
                                         CodeCase{"DoubleVerticalLine", Bytes({0x81, 0x61}),
                                                  u"\u2016"},
                                         CodeCase{"MinusSign", Bytes({0x81, 0x7C}), u"\u2212"},
                                         CodeCase{"CentSign", Bytes({0x81, 0x91}), u"\u00A2"},
                                         CodeCase{"PoundSign", Bytes({0x81, 0x92}), u"\u00A3"},
                                         CodeCase{"NotSign", Bytes({0x81, 0xCA}), u"\u00AC"},
                                         CodeCase{"EmDash", Bytes({0x81, 0x5C}), u"\u2014"}),
                         CaseName<CodeCase>);
#endif

// The code decodes to the character, and the character encodes as the preferred code, so the bytes
// do not come back.
struct DuplicateCase {
  const char* name;
  unsigned code;
  char16_t character;
  unsigned preferred;
};

void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }

class Cp932DuplicateTest : public testing::TestWithParam<DuplicateCase> {};

TEST_P(Cp932DuplicateTest, DecodesAndEncodesAsThePreferredCode) {
  const DuplicateCase& c = GetParam();
  // Splits the code into lead and trail byte, 0x8790 into 87 and 90; this holds only for two-byte
  // codes, as in the rows below.
  EXPECT_EQ(DecodeCp932(Bytes({c.code >> 8, c.code & 0xFF})), std::u16string(1, c.character));
  EXPECT_EQ(EncodeCp932(std::u16string(1, c.character)),
            Bytes({c.preferred >> 8, c.preferred & 0xFF}));
}

// A character with several codes encodes as JIS X 0208 before NEC row 13,
// NEC row 13 before the IBM extensions, and the IBM extensions before the
// NEC-selected IBM extensions.
INSTANTIATE_TEST_SUITE_P(
    Codes, Cp932DuplicateTest,
    testing::Values(DuplicateCase{"NecApproximatelyEqual", 0x8790, u'\u2252', 0x81E0},
                    DuplicateCase{"NecBecause", 0x879A, u'\u2235', 0x81E6},
                    DuplicateCase{"IbmBecause", 0xFA5B, u'\u2235', 0x81E6},
                    DuplicateCase{"NecSelectedNot", 0xEEF9, u'\uFFE2', 0x81CA},
                    DuplicateCase{"IbmNot", 0xFA54, u'\uFFE2', 0x81CA},
                    DuplicateCase{"IbmRomanOne", 0xFA4A, u'\u2160', 0x8754},
                    DuplicateCase{"NecSelectedSmallRomanOne", 0xEEEF, u'\u2170', 0xFA40},
                    DuplicateCase{"NecSelectedKanji", 0xED40, u'\u7E8A', 0xFA5C}),
    CaseName<DuplicateCase>);

TEST(Cp932EncodableTest, AnswersPerCodePoint) {
  struct Row {
    // Wide enough for values that are no characters at all, such as surrogates and numbers above
    // 10FFFF, which must be answered with false.
    char32_t codePoint;
    bool encodable;
  };
  // U+E000 counts as encodable because the user-defined area of the code page maps to it. U+FFFD
  // does not, though decoding produces it.
  const Row rows[] = {
    {U'\0', true},
    {U'?', true},
    {U'A', true},
    {U'\u3042', true},
    {U'\uFF61', true},
    {U'\uE000', true},
    {U'\u00E9', false},
    {U'\uFFFD', false},
    {U'\uFFFF', false},
    {0xD800, false},
    {0xDFFF, false},
    {U'\U0001F600', false},
    {0x110000, false},
    {0xFFFFFFFF, false},
#if !defined(_WIN32)
    {U'\u00A5', true},
#endif
  };
  for (const Row& row : rows)
    EXPECT_EQ(IsCp932Encodable(row.codePoint), row.encodable) << Hex(row.codePoint);
}

// Runs of ASCII of every length up to past two blocks, then a character of
// another kind, so each fast-path block edge meets it.
TEST(Cp932AsciiRunTest, HandsOverAtEveryOffset) {
  for (std::size_t k = 0; k <= 17; ++k) {
    const std::string ascii(k, 'a');
    const std::u16string text(k, u'a');
    SCOPED_TRACE(k);
    // The literal is split because a hex escape runs on through hex digits, and "b" is one.
    EXPECT_EQ(DecodeCp932(ascii + "\x82\xA0"
                                  "b"),
              text + u"あb");
    // The text ends inside a character: the lone lead byte must be reported and nothing read past
    // the end.
    EXPECT_EQ(DecodeCp932(ascii + "\x82"), text + u"\uFFFD");
    EXPECT_EQ(DecodeCp932(ascii + "\xB1"), text + u"ｱ");
    EXPECT_EQ(EncodeCp932(text + u"あb"), ascii +
                                              "\x82\xA0"
                                              "b");
    EXPECT_EQ(EncodeCp932(text + u"\U0001F600c"), ascii + "?c");
    EXPECT_EQ(EncodeCp932(text + Units({0xD83D})), ascii + "?");
    // The k letters, two bytes for the kana and one "?" for the surrogate pair.
    EXPECT_EQ(Cp932Length(text + u"あ\U0001F600"), k + 3);
  }
}

// Codes whose character has another, preferred code (see the duplicates
// above): NEC row 13 repeats of JIS X 0208, the NEC-selected IBM extensions,
// and the IBM extensions that repeat NEC row 13 or JIS X 0208.
struct CodeRange {
  // Both ends belong to the range.
  unsigned first;
  unsigned last;
};
// The ranges also span codes with no character, such as those with trail byte 7F; that does no
// harm, since only codes that decoded to one character are looked up.
constexpr CodeRange kNotPreferred[] = {{0x8790, 0x8792}, {0x8795, 0x8797}, {0x879A, 0x879C},
                                       {0xED40, 0xEEFC}, {0xFA4A, 0xFA54}, {0xFA58, 0xFA5B}};

bool IsNotPreferred(unsigned code) {
  for (const CodeRange& r : kNotPreferred)
    if (code >= r.first && code <= r.last) return true;
  return false;
}

TEST(Cp932RoundTripTest, EveryValidCodeComesBack) {
  // Failing codes are gathered and compared once at the end, so a broken table gives one list and
  // not thousands of messages.
  std::vector<std::string> wrong;
  std::size_t valid = 0;
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    // Values below 0x100 are tried as one byte, the rest as lead and trail.
    const bool single = code < 0x100;
    const std::string bytes = single ? Bytes({code}) : Bytes({code >> 8, code & 0xFF});
    const std::u16string text = DecodeCp932(bytes);
    // Skips bad input and pairs that are really two characters: 0x4142 decodes to "AB", which is
    // no single code.
    if (text.size() != 1 || text[0] == u'\uFFFD') continue;
    ++valid;
    const std::string back = EncodeCp932(text);
    // A preferred code must come back as the same bytes. A duplicate must come back as other bytes
    // that still decode to the same character: 8790 returns as 81E0, and both are U+2252.
    const bool ok =
        IsNotPreferred(code) ? back != bytes && DecodeCp932(back) == text : back == bytes;
    if (!ok) wrong.push_back(Hex(code));
  }
  // Without a floor on the count, a decoder that rejected everything would skip each code above
  // and pass.
  EXPECT_GT(valid, 9000u) << "the decode table looks empty";
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The check that bytes come back as they are must agree with decoding and
// encoding them: on every one- and two-byte input, and on longer mixes where
// a bad byte or a duplicate code follows valid text.
TEST(Cp932RoundTripsTest, AgreesWithDecodingAndEncodingOnEveryShortInput) {
  std::vector<std::string> wrong;
  // The code only labels a failure; the answer expected comes from really decoding and encoding
  // the bytes.
  const auto check = [&wrong](const std::string& bytes, unsigned code) {
    if (platform::Cp932RoundTrips(bytes) != (EncodeCp932(DecodeCp932(bytes)) == bytes))
      wrong.push_back(Hex(code));
  };
  for (unsigned b = 0; b < 0x100; ++b) check(Bytes({b}), b);
  // Starts at 0 on purpose: here 0x0041 is the two bytes 00 41, while the loop above tried the
  // single byte 41.
  for (unsigned code = 0; code <= 0xFFFF; ++code) check(Bytes({code >> 8, code & 0xFF}), code);
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

struct RoundTripCase {
  const char* name;
  std::string bytes;
  bool roundTrips;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class Cp932RoundTripsTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(Cp932RoundTripsTest, AnswersAsDecodingAndEncodingDo) {
  const RoundTripCase& c = GetParam();
  EXPECT_EQ(platform::Cp932RoundTrips(c.bytes), c.roundTrips);
  // Checks the row itself against the two converters, so a wrong expected value cannot hide behind
  // a shortcut that is wrong in the same way.
  EXPECT_EQ(EncodeCp932(DecodeCp932(c.bytes)) == c.bytes, c.roundTrips);
}

#if defined(_WIN32)
constexpr bool kByte80Kept = true;
#else
constexpr bool kByte80Kept = false;
#endif

// A real "?" must not be taken for a replacement. A bad byte after good text does break the round
// trip, as it returns as "?", and so does a duplicate: 87 90 returns as 81 E0, and ED 40 as FA 5C.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cp932RoundTripsTest,
    testing::Values(RoundTripCase{"Empty", "", true},
                    RoundTripCase{"MixedText", "Pollen \x83\x81\x83\x82\r\n\xB1\xB2 \x87\x40 end",
                                  true},
                    RoundTripCase{"QuestionMarkBesideKanji", "?\x88\x9F?", true},
                    // Windows maps byte 80 to U+0080 and back; elsewhere it is bad.
                    RoundTripCase{"ByteEightyAfterText", "abc \x83\x81\x80", kByte80Kept},
                    RoundTripCase{"LeadByteBeforeSpace", "\x83\x81\x83 z", false},
                    RoundTripCase{"LeadByteAtTheEndOfText", "\x83\x81 text \x9F", false},
                    RoundTripCase{"DuplicateCodeAfterText", "memo \x87\x90", false},
                    RoundTripCase{"DuplicateIbmCode", "\xFA\x40\xED\x40", false}),
    CaseName<RoundTripCase>);

TEST(Cp932LargeTest, ConvertsMegabytesOfMixedText) {
  // Odd length, so the pieces meet the fast-path blocks at every offset.
  const std::string sample = "Pollen-Note \x83\x81\x83\x82\r\n\xB1\xB2\xB3 \x87\x40\xFA\x40\x80z";
  // What byte 80 decodes to, and what is written for it afterwards, depend on the platform, so
  // both expected texts are built from these two constants.
  constexpr char16_t kByte80 = testsupport::kByte80Read;
  constexpr char kByte80Back = testsupport::kByte80Written;
  const std::u16string sampleText =
      u"Pollen-Note メモ\r\nｱｲｳ \u2460\u2170" + std::u16string(1, kByte80) + u"z";
  std::string bytes;
  std::u16string text;
  // Grows bytes and text side by side to at least 4 MiB, so the two stay matching piece by piece.
  while (bytes.size() < (std::size_t{4} << 20)) {
    bytes += sample;
    text += sampleText;
  }
  bytes += "\x82";  // a lead byte at the very end
  text += u"\uFFFD";
  // The bad bytes come back as "?".
  std::string expectedBytes = bytes;
  // Replacing each 80 is right only because no two-byte character in the sample has 80 as its
  // trail byte; a new sample must keep to that.
  for (char& b : expectedBytes)
    if (b == '\x80') b = kByte80Back;
  // The unfinished lead byte was decoded to U+FFFD, which has no code and so is written as "?".
  expectedBytes.back() = '?';

  const std::u16string decoded = DecodeCp932(bytes);
  EXPECT_TRUE(decoded == text);  // no dump of megabytes on failure
  const std::string encoded = EncodeCp932(decoded);
  EXPECT_TRUE(encoded == expectedBytes);
  EXPECT_EQ(Cp932Length(decoded), expectedBytes.size());
}

#if !defined(_WIN32)

// The C library's converter asked directly, one input at a time.
class Iconv {
 public:
  // iconv_open tells failure by the value -1 cast to its handle type, not by null; ok() tests for
  // that, and callers must ask it before converting.
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  // A copy would close the same handle a second time.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  template <class Out, class In>
  std::optional<std::basic_string<Out>> Convert(std::basic_string<In> in) {
    // Puts the converter back into its starting state, so an input rejected before cannot affect
    // this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // iconv wants a pointer to writable char even though it only reads, so the input is taken by
    // value and its own buffer handed over.
    char* ip = reinterpret_cast<char*>(in.data());
    std::size_t il = in.size() * sizeof(In);
    // Eight units are plenty for the one or two bytes, or the single UTF-16 unit, passed in below;
    // a longer result would come back as no answer.
    Out buf[8];
    char* op = reinterpret_cast<char*>(buf);
    std::size_t ol = sizeof buf;
    // -1 covers both invalid and unfinished input. A positive count means characters converted one
    // way only, which is still an answer, so the look-alikes such as the yen sign are accepted.
    if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1)) return std::nullopt;
    // ol is the space left in bytes, so the difference is what was written, divided into units.
    return std::basic_string<Out>(buf, (sizeof buf - ol) / sizeof(Out));
  }

 private:
  iconv_t cd_;
};

// The byte order is named because plain "UTF-16" may add a byte order mark, which would count as
// an extra character.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// Every input of one or two bytes decodes as iconv says: as a whole when iconv
// takes it, else byte by byte with U+FFFD for each byte iconv rejects alone.
TEST(Cp932IconvTest, DecodesEveryByteAndPairAsIconvDoes) {
  Iconv iconv(kUtf16, "CP932");
  ASSERT_TRUE(iconv.ok());
  // What each byte gives when it stands alone, U+FFFD where iconv rejects it; the pairs below fall
  // back on these.
  std::u16string alone[256];
  for (unsigned b = 0; b < 256; ++b)
    alone[b] = iconv.Convert<char16_t>(Bytes({b})).value_or(u"\uFFFD");
  std::vector<std::string> wrong;
  for (unsigned b = 0; b < 256; ++b)
    if (DecodeCp932(Bytes({b})) != alone[b]) wrong.push_back(Hex(b));
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    const std::string bytes = Bytes({code >> 8, code & 0xFF});
    // For 81 0A iconv rejects the pair, so the expected text is U+FFFD for 81 followed by the line
    // feed. The whole pair is asked first, as 82 A0 is one character though 82 alone is bad.
    const std::u16string expected =
        iconv.Convert<char16_t>(bytes).value_or(alone[code >> 8] + alone[code & 0xFF]);
    if (DecodeCp932(bytes) != expected) wrong.push_back(Hex(code));
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST(Cp932IconvTest, EncodesEveryBmpCodePointAsIconvDoes) {
  Iconv iconv("CP932", kUtf16);
  ASSERT_TRUE(iconv.ok());
  std::vector<std::string> wrong;
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    // A surrogate alone is no character; the encoder's answer for those is fixed by the lone
    // surrogate rows above.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::u16string text(1, static_cast<char16_t>(c));
    const std::optional<std::string> expected = iconv.Convert<char>(text);
    // The second check is needed because "?" is ambiguous: U+003F gives it as its own code, a
    // character without a code as a replacement.
    if (EncodeCp932(text) != expected.value_or("?") || IsCp932Encodable(c) != expected.has_value())
      wrong.push_back(Hex(c));
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

#endif

}  // namespace
