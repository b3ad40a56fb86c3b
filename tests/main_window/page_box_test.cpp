#include "main_window/page_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "commands/edit_commands.h"
#include "commands/insert_text.h"

namespace {

struct FilterCase {
  const char16_t* entered;
  const char16_t* kept;
};

// Look-alikes the file stores one way show their stored form: iconv's code
// page 932 stores the wave dash as the full-width tilde and the yen sign as
// the backslash; Windows' has no form for either.
#if defined(_WIN32)
constexpr const char16_t* kLookAlikesKept = u"10?20 ?500";
#else
constexpr const char16_t* kLookAlikesKept = u"10\uff5e20 \\500";
#endif

class PageBoxFilterTest : public testing::TestWithParam<FilterCase> {};

// What the settings file cannot hold never gets into a page, however it comes in.
TEST_P(PageBoxFilterTest, CharactersOutsideCodePage932BecomeQuestionMarks) {
  const QString entered = QString::fromUtf16(GetParam().entered);
  const QString kept = QString::fromUtf16(GetParam().kept);

  // Each route gets a box of its own, so text left by one cannot hide a failure in another.
  PageBox inserted(nullptr, 0);
  commands::InsertText(inserted, entered);
  EXPECT_EQ(inserted.toPlainText(), kept);

  PageBox pasted(nullptr, 1);
  QApplication::clipboard()->setText(entered);
  commands::Paste(pasted);
  EXPECT_EQ(pasted.toPlainText(), kept);

  // Typed: one key event per character, as a keyboard layout sends them.
  PageBox typed(nullptr, 2);
  for (qsizetype i = 0; i < entered.size(); ++i) {
    // A surrogate pair has to travel in one event, or each half would be judged alone. In a,
    // emoji, b the pair starts at index 1 with width 2, and the next round starts at 3.
    const qsizetype width = entered.at(i).isHighSurrogate() ? 2 : 1;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, entered.mid(i, width));
    QApplication::sendEvent(&typed, &key);
    i += width - 1;
  }
  EXPECT_EQ(typed.toPlainText(), kept);

  // Committed by an input method.
  PageBox composed(nullptr, 4);
  QInputMethodEvent commit;
  commit.setCommitString(entered);
  QApplication::sendEvent(&composed, &commit);
  EXPECT_EQ(composed.toPlainText(), kept);

  PageBox loaded(nullptr, 3);
  loaded.SetFileText(entered);
  EXPECT_EQ(loaded.toPlainText(), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PageBoxFilterTest,
    testing::Values(FilterCase{u"メモabc", u"メモabc"}, FilterCase{u"caf\u00e9", u"caf?"},
                    FilterCase{u"a\U0001F600b", u"a?b"},  // a surrogate pair is one character
                    FilterCase{u"\u4e00\ud55c\u2460\uff5e", u"\u4e00?\u2460\uff5e"},
                    FilterCase{u"\u20ac\u20ac", u"??"},
                    FilterCase{u"10\u301c20 \u00a5500", kLookAlikesKept}));

struct LineBreakCase {
  const char* file;
  const char* box;
  const char* back;
};

class PageBoxLineBreakTest : public testing::TestWithParam<LineBreakCase> {};

TEST_P(PageBoxLineBreakTest, FilesHoldCrLfTheBoxOneBreak) {
  PageBox box(nullptr, 0);
  box.SetFileText(QString::fromLatin1(GetParam().file));
  EXPECT_EQ(box.toPlainText(), QString::fromLatin1(GetParam().box));
  // Breaks are not kept as they came: a lone CR or LF returns as CR LF, so "a\rb\nc" comes back as
  // "a\r\nb\r\nc".
  EXPECT_EQ(box.FileText(), QString::fromLatin1(GetParam().back));
}

INSTANTIATE_TEST_SUITE_P(Breaks, PageBoxLineBreakTest,
                         testing::Values(LineBreakCase{"a\r\nb", "a\nb", "a\r\nb"},
                                         LineBreakCase{"a\r\n\r\n", "a\n\n", "a\r\n\r\n"},
                                         LineBreakCase{"a\rb\nc", "a\nb\nc", "a\r\nb\r\nc"},
                                         LineBreakCase{"", "", ""}));

}  // namespace
