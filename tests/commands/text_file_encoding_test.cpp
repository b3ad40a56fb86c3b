// Which encoding a text file is read in, over generated sets: every character
// the program can write comes back, and real UTF-8 text reads as UTF-8.
#include <gtest/gtest.h>

#include <QString>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/text_convert.h"
#include "commands/text_file.h"
#include "platform/cp932.h"

namespace {

using commands::FileBytesFromText;
using commands::FromU16;
using commands::TextFromFileBytes;
using commands::ToU16;

bool IsValidCp932(const std::string& bytes) {
  return platform::DecodeCp932(bytes).find(u'\uFFFD') == std::u16string::npos;
}

// Every character code page 932 has: each half-width katakana and the
// character of each valid double-byte code (a character with two codes comes
// twice; Output writes it in one of them).
const std::vector<char16_t>& EveryCp932Character() {
  static const std::vector<char16_t> all = [] {
    std::vector<char16_t> out;
    for (int b = 0xA1; b <= 0xDF; ++b) out.push_back(static_cast<char16_t>(0xFF61 + b - 0xA1));
    std::u16string seen;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (lead >= 0xA0 && lead <= 0xDF) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F) continue;
        const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
        const std::u16string text = platform::DecodeCp932(bytes);
        if (text.size() == 1 && text[0] != u'\uFFFD') out.push_back(text[0]);
      }
    }
    return out;
  }();
  return all;
}

TEST(TextFileEncodingTest, EveryCharacterOutputCanWriteComesBackThroughInput) {
  ASSERT_GT(EveryCp932Character().size(), 7000u);
  // Each character alone, before each of these, and after "凜" (whose bytes
  // start a three-byte UTF-8 sequence).
  const std::u16string after[] = {u"", u"a", u"ア", u"ｱ", u"。", u"\r\n"};
  for (const char16_t c : EveryCp932Character()) {
    std::vector<std::u16string> texts;
    for (const std::u16string& next : after) texts.push_back(c + next);
    texts.push_back(std::u16string(u"凜") + c);
    for (const std::u16string& text : texts) {
      const QString page = FromU16(text);
      const std::string bytes = FileBytesFromText(page);
      ASSERT_EQ(bytes.find('?'), std::string::npos) << std::hex << static_cast<int>(c);
      ASSERT_EQ(TextFromFileBytes(bytes), page)
          << std::hex << static_cast<int>(c) << " in " << page.toStdString();
    }
  }
}

std::vector<std::string> SampleLines() {
  std::ifstream in(PN_TEST_DATA_DIR "/japanese_utf8.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TextFileEncodingTest, JapaneseUtf8WithoutTheMarkReadsAsUtf8) {
  const std::vector<std::string> lines = SampleLines();
  ASSERT_GE(lines.size(), 200u);
  std::size_t asUtf8 = 0;
  for (const std::string& line : lines) {
    const QString expected = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    ASSERT_GE(expected.size(), 40) << line;
    const QString read = TextFromFileBytes(line);
    if (read == expected) {
      ++asUtf8;
    } else {
      // Only a line that is valid code page 932 too may read another way.
      EXPECT_TRUE(IsValidCp932(line)) << line;
    }
  }
  EXPECT_GE(asUtf8 * 100, lines.size() * 99) << asUtf8 << " of " << lines.size();
  // The whole sample as one file, with and without its mark.
  std::string all;
  for (const std::string& line : lines) all += line + "\r\n";
  const QString expected = QString::fromUtf8(all.data(), static_cast<qsizetype>(all.size()));
  EXPECT_EQ(TextFromFileBytes(all), expected);
  EXPECT_EQ(TextFromFileBytes("\xEF\xBB\xBF" + all), expected);
}

TEST(TextFileEncodingTest, TheMarkMakesAnyUtf8ReadAsUtf8) {
  // Each of these would be code page 932 without the mark.
  for (const std::string& text : {std::string("\xC3\xA9"), std::string("メモ\nabc"),
                                  std::string("ああ"), std::string("\xEA\xA3\x8Eq")}) {
    const QString expected = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    ASSERT_TRUE(IsValidCp932(text)) << text;
    EXPECT_NE(TextFromFileBytes(text), expected) << text;
    EXPECT_EQ(TextFromFileBytes("\xEF\xBB\xBF" + text), expected) << text;
  }
  EXPECT_EQ(ToU16(TextFromFileBytes("\xEF\xBB\xBF\xC3\xA9")), u"é");
  // Every character of the first plane past ASCII, and a few beyond it.
  std::u16string every;
  for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
    if (cp < 0xD800 || cp > 0xDFFF) every.push_back(static_cast<char16_t>(cp));
  }
  every += u"\U0001F600\U00020B9F\U0010FFFF";
  const QString text = FromU16(every);
  EXPECT_EQ(TextFromFileBytes("\xEF\xBB\xBF" + text.toUtf8().toStdString()), text);
}

// Bytes that are no UTF-8 however they are decoded leniently: an overlong
// form, a surrogate, a code past U+10FFFF. After text that is UTF-8 and not
// code page 932 they make the file code page 932 all the same.
TEST(TextFileEncodingTest, FormsUtf8DoesNotAllowMakeTheFileCodePage932) {
  const std::string utf8 = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86";  // あいう
  ASSERT_FALSE(IsValidCp932(utf8));
  EXPECT_EQ(ToU16(TextFromFileBytes(utf8)), u"あいう");
  for (const std::string& bad :
       {std::string("\xC0\xAF"), std::string("\xC1\xBF"), std::string("\xE0\x80\xAF"),
        std::string("\xE0\x9F\xBF"), std::string("\xF0\x80\x80\xAF"),
        std::string("\xF0\x8F\xBF\xBF"), std::string("\xED\xA0\x80"),
        std::string("\xF4\x90\x80\x80")}) {
    const std::string bytes = utf8 + bad;
    EXPECT_EQ(TextFromFileBytes(bytes), FromU16(platform::DecodeCp932(bytes)))
        << testing::PrintToString(bad);
  }
}

TEST(TextFileEncodingTest, AsciiReadsTheSameEitherWay) {
  std::string ascii;
  for (int b = 0; b < 0x80; ++b) ascii.push_back(static_cast<char>(b));
  const QString expected = QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
  EXPECT_EQ(TextFromFileBytes(ascii), expected);
  EXPECT_EQ(TextFromFileBytes("\xEF\xBB\xBF" + ascii), expected);
}

}  // namespace
