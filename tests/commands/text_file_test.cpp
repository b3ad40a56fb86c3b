/*
 * Checks how text files are turned into page text and back, first on bare bytes and then through
 * the Input and Output commands. The decoding cases feed bytes straight to the decoder, and the
 * round-trip test chains encoder and decoder. The command tests preset the file dialog's answer,
 * run the command on a real page box, then compare the page, the caret, the file on disk and the
 * shared import state. An empty result from a command means there is nothing to tell the user, and
 * a string is the message to show. That shared state and the preset answers outlive a single test,
 * so the fixture resets both around each one.
 */
#include "commands/text_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTextCursor>
#include <filesystem>
#include <string>

#include "commands/select_range.h"
#include "commands/text_convert.h"
#include "core/mdl1.h"
#include "core/settings_codec.h"
#include "dialogs/next_answer.h"
#include "main_window/common_dialog_file.h"
#include "main_window/page_box.h"
#include "platform/cp932.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using commands::TextFromFileBytes;
using commands_test::SetTextAndSelect;
using CommonDialog::FileAnswer;

std::string Cp932(const char16_t* text) { return platform::EncodeCp932(text); }
// Hands the literal's bytes over unchanged, so a case can also hold broken sequences. The
// conversion ends at the first zero byte, so a case cannot contain one.
std::string Utf8(const char* text) { return text; }

// --- Which encoding a file is read in ---

struct DecodeCase {
  // Becomes part of the test's name, so it must be unique in its list and made of letters and
  // digits.
  const char* name;
  std::string bytes;
  const char16_t* text;
};

// Byte 0x80 has no character in iconv's code page 932 (U+FFFD when read,
// "?" in a page); Windows' code page 932 reads it as U+0080, a character the
// page keeps since it writes back as that byte.
#if defined(_WIN32)
constexpr const char16_t* kBrokenUtf8Read = u"縺\uFFFD\u0080";
constexpr const char* kBadByteInserted = "a\u0080b";
#else
constexpr const char16_t* kBrokenUtf8Read = u"縺\uFFFD\uFFFD";
constexpr const char* kBadByteInserted = "a?b";
#endif

class TextFromFileBytesTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(TextFromFileBytesTest, ReadsCodePage932UnlessOnlyUtf8Fits) {
  EXPECT_EQ(commands::ToU16(TextFromFileBytes(GetParam().bytes)), GetParam().text);
}

// Code page 932 is preferred when the bytes fit both encodings: the UTF-8 bytes of "メモ", E3 83 A1
// E3 83 A2, also read as E3 83, A1, E3 83, A2, which makes four characters. A leading EF BB BF
// settles it for UTF-8 and is not part of the text. The literal is split after \xBF because a hex
// escape would take the "a" that follows as another digit.
INSTANTIATE_TEST_SUITE_P(
    Files, TextFromFileBytesTest,
    testing::Values(DecodeCase{"Empty", "", u""},
                    // Ten bytes, five double-byte characters.
                    DecodeCase{"FiveDoubleByteCharacters", Cp932(u"日本語です"), u"日本語です"},
                    DecodeCase{"Cp932WithBreaksAndHalfWidth", Cp932(u"ﾒﾓ\r\n漢字abc\r\n"),
                               u"ﾒﾓ\r\n漢字abc\r\n"},
                    DecodeCase{"Utf8WithMarkDropsTheMark",
                               Utf8("\xEF\xBB\xBF"
                                    "abc\r\n"),
                               u"abc\r\n"},
                    DecodeCase{"Utf8WithMarkOnly", Utf8("\xEF\xBB\xBF"), u""},
                    DecodeCase{"Utf8WithoutMark", Utf8("メモ帳です\nabc"), u"メモ帳です\nabc"},
                    // Short UTF-8 that is valid code page 932 as well is code page 932.
                    DecodeCase{"ShortUtf8ThatIsCp932Too", Utf8("メモ"), u"繝｡繝｢"},
                    DecodeCase{"Utf8FourByteCharacter", Utf8("a\xF0\x9F\x98\x80"), u"a\U0001F600"},
                    // Two-byte sequences alone are half-width katakana in code page 932.
                    DecodeCase{"OnlyTwoByteSequencesAreCp932", Utf8("\xC3\xA9"), u"ﾃｩ"},
                    // Not UTF-8 throughout: code page 932, the bad byte one U+FFFD.
                    DecodeCase{"BrokenUtf8IsCp932", Utf8("\xE3\x81\x82\x80"), kBrokenUtf8Read},
                    DecodeCase{"OverlongUtf8IsCp932", Utf8("\xE0\x80\xAF"), u"\u70D9\uFF6F"},
                    DecodeCase{"Ascii", "plain\r\ntext", u"plain\r\ntext"},
                    // Code page 932 whose bytes are valid UTF-8 too stays code page 932.
                    DecodeCase{"Cp932ThatIsUtf8Too", Cp932(u"凜子"), u"凜子"},
                    DecodeCase{"MisreadUtf8StaysAsWritten", Cp932(u"縺ゅ≠"), u"縺ゅ≠"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(TextFileRoundTripTest, WhatOutputWritesInputReadsBack) {
  // Every pair of half-width katakana, which alone might look like UTF-8.
  for (char16_t a = 0xFF61; a <= 0xFF9F; ++a) {
    // Each of these 63 characters is one byte, A1 to DF, in code page 932. Pairs such as C3 A9 are
    // also well-formed two-byte UTF-8, so a decoder that tried UTF-8 first would turn "ﾃｩ" into
    // "é".
    for (char16_t b = 0xFF61; b <= 0xFF9F; ++b) {
      const QString text = commands::FromU16(std::u16string{a, b});
      ASSERT_EQ(TextFromFileBytes(commands::FileBytesFromText(text)), text)
          << std::hex << static_cast<int>(a) << " " << static_cast<int>(b);
    }
  }
  for (const char16_t* text : {u"日本語です", u"メモ\r\n1行目\r\n\r\nｶﾀｶﾅ abc\r\n", u"ﾊﾝｶｸ\r\n"}) {
    const QString page = commands::FromU16(text);
    EXPECT_EQ(TextFromFileBytes(commands::FileBytesFromText(page)), page);
  }
}

// --- Input and Output on a page ---

class TextFileCommandTest : public testing::Test {
 protected:
  // Starts from default state and no waiting answer, whatever ran before in the same process.
  TextFileCommandTest() {
    Mdl1::Reset();
    NextAnswer<FileAnswer>::Clear();
  }
  ~TextFileCommandTest() override {
    // Drops an answer a failed test may have left, which would otherwise meet the next dialog.
    NextAnswer<FileAnswer>::Clear();
    Mdl1::Reset();
  }

  // The answer must be preset before the command runs, since the command asks for the file itself.
  // An empty result covers a cancelled dialog as well as a finished input.
  std::optional<QString> Input(const std::string& path, std::uint8_t target = 0) {
    NextAnswer<FileAnswer>::Preset(FileAnswer::Path(QString::fromStdString(path)));
    return commands::InputTextFile(nullptr, target, page_);
  }
  std::optional<QString> Output(const std::string& path) {
    NextAnswer<FileAnswer>::Preset(FileAnswer::Path(QString::fromStdString(path)));
    return commands::OutputTextFile(nullptr, page_);
  }

  // Counts direct entries without descending into folders, so a stray or temporary file next to
  // the expected one shows up.
  std::size_t EntriesIn() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_.path()), {}));
  }

  TempDir dir_;
  PageBox page_{nullptr, 0};
};

struct InputCase {
  const char* name;
  const char* page;  // box text, line feeds for breaks
  int anchor;
  int position;
  std::string file;
  const char* expected;
  // Counted in UTF-16 units of the box text, where a break is one. In CaretInMidLine the caret
  // starts at 5 and "1\r\n2" goes in as three units, so it ends at 8.
  int caret;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class InputTextFileTest : public TextFileCommandTest,
                          public testing::WithParamInterface<InputCase> {};

TEST_P(InputTextFileTest, InsertsTheWholeFileInPlaceOfTheSelection) {
  const InputCase& c = GetParam();
  SetTextAndSelect(page_, QString::fromUtf8(c.page), c.anchor, c.position);
  const std::string file = dir_.file("in.txt");
  WriteFileBytes(file, c.file);

  EXPECT_FALSE(Input(file));

  EXPECT_EQ(page_.toPlainText().toStdString(), c.expected);
  EXPECT_EQ(page_.textCursor().position(), c.caret);
  EXPECT_FALSE(page_.textCursor().hasSelection());
  // The buffer holds the decoded text, not what the page made of it: line breaks stay as the file
  // wrote them, and a bad byte keeps its decoded form even where the page shows "?".
  EXPECT_EQ(Mdl1::State().ImportBuffer, commands::ToU16(TextFromFileBytes(c.file)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, InputTextFileTest,
    testing::Values(
        InputCase{"EmptyFileDeletesTheSelection", "abcdef", 1, 4, "", "aef", 1},
        InputCase{"FiveDoubleByteCharacters", "", 0, 0, Cp932(u"日本語です"), "日本語です", 5},
        InputCase{"CaretInMidLine", "abc\ndef", 5, 5, Cp932(u"1\r\n2"), "abc\nd1\n2ef", 8},
        InputCase{"Utf8WithMark", "x", 1, 1,
                  Utf8("\xEF\xBB\xBF"
                       "メモ"),
                  "xメモ", 3},
        InputCase{"Utf8WithoutMark", "x", 0, 0, Utf8("日本語"), "日本語x", 3},
        // A byte code page 932 lacks arrives as "?", like any such character.
        InputCase{"BadByte", "", 0, 0,
                  Utf8("a\x80"
                       "b"),
                  kBadByteInserted, 3}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(TextFileCommandTest, ACancelledDialogChangesNothing) {
  SetTextAndSelect(page_, QStringLiteral("abc"), 0, 2);
  // Differs from the target passed below, so the later check proves that the target is stored even
  // when the dialog is cancelled.
  Mdl1::State().ImportTarget = 1;
  NextAnswer<FileAnswer>::Preset(FileAnswer::Cancel());
  EXPECT_FALSE(commands::InputTextFile(nullptr, 0, page_));
  EXPECT_EQ(Mdl1::State().ImportTarget, 0);
  NextAnswer<FileAnswer>::Preset(FileAnswer::Cancel());
  EXPECT_FALSE(commands::OutputTextFile(nullptr, page_));
  EXPECT_EQ(page_.toPlainText(), QStringLiteral("abc"));
  EXPECT_EQ(page_.textCursor().selectedText(), QStringLiteral("ab"));
  EXPECT_EQ(EntriesIn(), 0u);
}

TEST_F(TextFileCommandTest, AFileThatCannotBeReadIsToldAndInsertsNothing) {
  SetTextAndSelect(page_, QStringLiteral("abc"), 1, 2);
  // A marker value: a failed input must leave the text of the previous one in place.
  Mdl1::State().ImportBuffer = u"earlier";
  // A path that exists but cannot be read as a file, beside one that does not exist at all.
  fs::create_directory(dir_.file("folder.txt"));
  for (const std::string& path : {dir_.file("missing.txt"), dir_.file("folder.txt")}) {
    const std::optional<QString> message = Input(path);
    ASSERT_TRUE(message) << path;
    // Compares just the start, because the reason after the colon depends on the system. The path
    // appears with the platform's own separators.
    EXPECT_TRUE(message->startsWith(QStringLiteral("テキストファイル %1 を入力できませんでした: ")
                                        .arg(QDir::toNativeSeparators(
                                            QString::fromStdString(path)))))
        << message->toStdString();
    EXPECT_EQ(page_.toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(Mdl1::State().ImportBuffer, u"earlier");
  }
  // Opening for input must not create the file.
  EXPECT_FALSE(fs::exists(dir_.file("missing.txt")));
}

TEST_F(TextFileCommandTest, AnInputTheSettingsFileCouldNotHoldIsRefused) {
  // The limit counts code page 932 bytes of the whole resulting page, not characters and not the
  // file alone. DoubleByteCharacters has exactly limit characters but 2 + (limit - 1) = limit + 1
  // bytes, so it is refused.
  const std::size_t limit = core::kMaxTextBytes;
  struct {
    const char* name;
    QString page;
    int selected;  // characters selected at the end of the page
    std::string file;
    bool refused;
  } const cases[] = {
      {"FitsExactly", QString(static_cast<qsizetype>(limit - 10), u'a'), 0, std::string(10, 'b'),
       false},
      {"OneByteTooMany", QString(static_cast<qsizetype>(limit - 10), u'a'), 0, std::string(11, 'b'),
       true},
      {"TheSelectionMakesRoom", QString(static_cast<qsizetype>(limit), u'a'), 10,
       std::string(10, 'b'), false},
      // Each line break is two bytes once stored, however the file wrote it.
      {"LineFeedsCountAsCrLf", QString(), 0, std::string(limit / 2 + 1, '\n'), true},
      {"DoubleByteCharacters", QString(), 0, Cp932(u"漢") + std::string(limit - 1, 'b'), true},
      // Larger than any text the file can hold: refused before it is read.
      {"FileTooLargeToRead", QString(), 0, std::string(4 * limit + 4, 'b'), true},
  };
  for (const auto& c : cases) {
    const int end = static_cast<int>(c.page.size());
    // Selects the last c.selected characters. With 10 of limit selected, the input replaces them
    // and the sum is limit - 10 + 10, which still fits.
    SetTextAndSelect(page_, c.page, end - c.selected, end);
    // Set again for each case, since an accepted input overwrites it.
    Mdl1::State().ImportBuffer = u"earlier";
    const std::string file = dir_.file("big.txt");
    WriteFileBytes(file, c.file);

    const std::optional<QString> message = Input(file);

    EXPECT_EQ(message.has_value(), c.refused) << c.name;
    if (c.refused) {
      EXPECT_TRUE(message->startsWith(QStringLiteral("テキストファイル %1 を入力できません: ")
                                          .arg(QString::fromStdString(file))))
          << c.name << ": " << message->toStdString();
      EXPECT_EQ(page_.toPlainText(), c.page) << c.name;
      EXPECT_EQ(Mdl1::State().ImportBuffer, u"earlier") << c.name;
    } else {
      // The accepted cases are built to land exactly on the limit, so this also shows that nothing
      // was cut off.
      EXPECT_EQ(platform::Cp932Length(commands::ToU16(page_.FileText())), limit) << c.name;
    }
  }
}

struct OutputCase {
  const char* name;
  const char16_t* page;  // as files hold it
  std::string old;       // the file before; empty: none
};

class OutputTextFileTest : public TextFileCommandTest,
                           public testing::WithParamInterface<OutputCase> {};

TEST_P(OutputTextFileTest, WritesExactlyThePageAndReadsBackTheSame) {
  const OutputCase& c = GetParam();
  // Takes the text with CR LF breaks, while the selection helper below works on box text with line
  // feeds. An empty page has nothing to select, so its selection stays at 0.
  page_.SetFileText(commands::FromU16(c.page));
  // Only part of the page is selected: the whole page is written all the same.
  SetTextAndSelect(page_, page_.toPlainText(), 0, page_.toPlainText().isEmpty() ? 0 : 1);
  const std::string file = dir_.file("out.txt");
  // The old file is longer than the new content in the thousand-byte case, so bytes left after the
  // first ten would fail the comparison.
  if (!c.old.empty()) WriteFileBytes(file, c.old);

  EXPECT_FALSE(Output(file));
  EXPECT_EQ(ReadFileBytes(file), Cp932(c.page));

  // Emptied first, so that the text compared at the end can come from the file alone.
  page_.clear();
  EXPECT_FALSE(Input(file));
  EXPECT_EQ(commands::ToU16(page_.FileText()), c.page);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OutputTextFileTest,
    testing::Values(OutputCase{"EmptyPageMakesAnEmptyFile", u"", ""},
                    OutputCase{"TenBytesReplaceAThousand", u"日本語です", std::string(1000, 'x')},
                    OutputCase{"LineBreaksKept", u"メモ\r\n1行目\r\n\r\nｶﾀｶﾅ abc\r\n", ""},
                    // Their bytes are valid UTF-8 as well.
                    OutputCase{"KanjiThenAscii", u"凜子", ""},
                    OutputCase{"KanjiThenKatakana", u"熙ア", ""},
                    OutputCase{"KanjiThenHalfWidthStop", u"凜｡", ""}),
    [](const testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

TEST_F(TextFileCommandTest, ANameWithoutExtensionIsUsedAsTyped) {
  page_.SetFileText(QStringLiteral("abc"));
  EXPECT_FALSE(Output(dir_.file("notes")));
  EXPECT_EQ(ReadFileBytes(dir_.file("notes")), "abc");
  // One entry means that no second file, such as one with an added extension, was made.
  EXPECT_EQ(EntriesIn(), 1u);
}

TEST_F(TextFileCommandTest, AFailedOutputIsToldAndChangesNothing) {
  page_.SetFileText(QStringLiteral("page\r\ntext"));
  fs::create_directory(dir_.file("folder.txt"));
  // The first path lies in a folder that does not exist, and the second is itself a folder, so
  // neither can be written as a file.
  for (const std::string& path : {dir_.file("gone/out.txt"), dir_.file("folder.txt")}) {
    const std::optional<QString> message = Output(path);
    ASSERT_TRUE(message) << path;
    EXPECT_TRUE(message->startsWith(QStringLiteral("テキストファイル %1 に出力できませんでした: ")
                                        .arg(QDir::toNativeSeparators(
                                            QString::fromStdString(path)))))
        << message->toStdString();
    EXPECT_EQ(page_.FileText(), QStringLiteral("page\r\ntext"));
  }
  // The folder must still be there, with nothing left inside it by the failed attempt.
  EXPECT_TRUE(fs::is_empty(dir_.file("folder.txt")));
}

}  // namespace
