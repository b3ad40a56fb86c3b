/*
 * Drives the confirmation dialog Frm_Del through its modes and checks its wording, its effects and
 * its geometry. The mode and the current page travel through the shared Mdl1 state, so a test sets
 * them before the dialog is loaded or asked. Tests of effects queue an answer, run the dialog,
 * then look at the pages, clipboard, style text or settings file. Tests of appearance build the
 * dialog themselves and call Form_Load before they inspect its child widgets by object name.
 */
#include "confirm/frm_del.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "confirm/del_layout.h"
#include "core/mdl1.h"
#include "core/settings_file.h"
#include "dialogs/line_element.h"
#include "dialogs/next_answer.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "platform/twips.h"
#include "support/temp_dir.h"

namespace {

using Answer = Frm_Del::Answer;

// A real main window, never loaded: its twenty pages are the dialog's targets.
class FrmDelTest : public testing::Test {
 protected:
  // The members are constructed before this body runs, so the reset comes after base_ is built.
  // Settings made here are therefore the ones a test starts from. Clearing the queued answer keeps
  // one left by an earlier test from reaching the first dialog.
  FrmDelTest() {
    Mdl1::Reset();
    Mdl1::State().Settings.LabelFontSize = 9;
    NextAnswer<Answer>::Clear();
  }
  // This body runs while base_ still exists; the members are destroyed after it.
  ~FrmDelTest() override {
    NextAnswer<Answer>::Clear();
    Mdl1::Reset();
  }

  // Mode and answer must both be in place before the dialog is asked: the mode is handed over in
  // the shared state, not as an argument, and the queued answer takes the place of a user's click.
  // A null styleText means that the question has no style text as its target.
  Answer Ask(int mode, Answer answer, QPlainTextEdit* styleText = nullptr) {
    Mdl1::State().ConfirmMode = static_cast<std::uint8_t>(mode);
    NextAnswer<Answer>::Preset(answer);
    return Frm_Del::Ask(base_, styleText);
  }

  void FillPages() {
    for (int i = 0; i < core::kPageCount; ++i) base_.Txt(i)->SetFileText(PageText(i));
  }
  static QString PageText(int i) { return QStringLiteral("page %1\r\nline 2").arg(i + 1); }

  MessageRecorder messages_;  // a failed save reports here instead of blocking
  // Declared after messages_, so it is destroyed first and the recorder is still there while the
  // window goes away.
  Frm_Base base_;
};

// --- The question for each mode ---

struct TextCase {
  int mode;
  // Counted from 0, while the question counts from 1: 11 is shown as Page.12. Modes whose text
  // names no page give the same line whatever stands here.
  int currentPage;
  const char* caption;
  const char* firstLine;
};

class FrmDelTextTest : public FrmDelTest, public testing::WithParamInterface<TextCase> {};

// Form_Load is called directly and the dialog is never run, so no answer has to be queued. The
// state must be set before it, since the texts are checked right after loading.
TEST_P(FrmDelTextTest, ShowsCaptionAndBothLines) {
  const TextCase& c = GetParam();
  Mdl1::State().ConfirmMode = static_cast<std::uint8_t>(c.mode);
  Mdl1::State().CurrentPage = static_cast<std::uint8_t>(c.currentPage);
  Frm_Del dialog(base_, nullptr);
  dialog.Form_Load();

  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
  // Each line of text is drawn by two labels, one offset behind the other, so both must carry the
  // same words.
  for (const char* name : {"DelLbl1Up", "DelLbl1"})
    EXPECT_EQ(dialog.findChild<QLabel*>(name)->text(), QString::fromUtf8(c.firstLine)) << name;
  for (const char* name : {"DelLbl2Up", "DelLbl2"})
    EXPECT_EQ(dialog.findChild<QLabel*>(name)->text(), QStringLiteral("よろしいですか?")) << name;
  EXPECT_EQ(dialog.findChild<QPushButton*>("DelCom1")->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog.findChild<QPushButton*>("DelCom2")->text(), QStringLiteral("Cancel"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FrmDelTextTest,
    testing::Values(TextCase{0, 11, "P-Note (Delete)", "Page.12のテキストを削除します。"},
                    TextCase{0, 0, "P-Note (Delete)", "Page.1のテキストを削除します。"},
                    TextCase{1, 5, "P-Note (Delete)", "全てのテキストを削除します。"},
                    TextCase{2, 2, "P-Note (Copy)", "Page.3のテキストをコピーします。"},
                    TextCase{2, 19, "P-Note (Copy)", "Page.20のテキストをコピーします。"},
                    TextCase{3, 0, "P-Note (Delete)", "このテキストを削除します。"},
                    TextCase{4, 7, "P-Note (Save)", "各種の設定をセーブします。"},
                    TextCase{5, 0, "P-Note (Recover)", "未セーブのテキストを復元します。"}));

// --- Deleting one page or all pages ---

enum class Emptied { None, Current, All };

// Expected result of one answer: emptied tells which pages must be blank afterwards, and the
// others must still hold their own text.
struct PagesCase {
  const char* name;
  int mode;
  Answer answer;
  Emptied emptied;
};

class FrmDelPagesTest : public FrmDelTest, public testing::WithParamInterface<PagesCase> {};

TEST_P(FrmDelPagesTest, EmptiesOnlyWhatOkAskedFor) {
  const PagesCase& c = GetParam();
  FillPages();
  // Makes index 11 the current page, the one that mode 0 is to empty. It lies away from index 0,
  // so code that always took the first page would fail.
  base_.ShowPage(11);  // page 12; most pages are never shown

  EXPECT_EQ(Ask(c.mode, c.answer), c.answer);

  EXPECT_EQ(Mdl1::State().CurrentPage, 11);
  for (int i = 0; i < core::kPageCount; ++i) {
    // With Emptied::Current this is true for i == 11 alone, with All for every index, and with
    // None for no index.
    const bool empty = c.emptied == Emptied::All || (c.emptied == Emptied::Current && i == 11);
    EXPECT_EQ(base_.Txt(i)->FileText(), empty ? QString() : PageText(i)) << "page " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FrmDelPagesTest,
    testing::Values(PagesCase{"ThisPageOk", 0, Answer::Ok, Emptied::Current},
                    PagesCase{"ThisPageCancel", 0, Answer::Cancel, Emptied::None},
                    PagesCase{"ThisPageCloseBox", 0, Answer::CloseBox, Emptied::None},
                    PagesCase{"AllPagesOk", 1, Answer::Ok, Emptied::All},
                    PagesCase{"AllPagesCancel", 1, Answer::Cancel, Emptied::None},
                    PagesCase{"AllPagesCloseBox", 1, Answer::CloseBox, Emptied::None}),
    [](const testing::TestParamInfo<PagesCase>& info) { return std::string(info.param.name); });

// --- Copying the whole page ---

struct CopyCase {
  const char* name;
  const char* page;  // as the file holds it
  Answer answer;
  const char* clipboard;  // afterwards; empty means no text at all
};

class FrmDelCopyTest : public FrmDelTest, public testing::WithParamInterface<CopyCase> {};

TEST_P(FrmDelCopyTest, OkReplacesTheClipboardWithTheWholePage) {
  const CopyCase& c = GetParam();
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Known content makes the outcomes distinct: Cancel must leave it, and OK must remove it even
  // when the page is empty.
  clipboard->setText(QStringLiteral("old content"));
  Mdl1::State().CurrentPage = 4;
  base_.Txt(4)->SetFileText(QString::fromUtf8(c.page));
  base_.Txt(5)->SetFileText(QStringLiteral("another page"));
  QTextCursor cursor(base_.Txt(4)->document());
  // Selects the first character only. A copy of the selection would give one character, not the
  // whole page.
  cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  base_.Txt(4)->setTextCursor(cursor);  // a selection, which the copy ignores

  Ask(2, c.answer);

  const QString expected = QString::fromUtf8(c.clipboard);
  EXPECT_EQ(clipboard->text(), expected);
  // text() returns an empty string both for empty text and for no text, so the MIME data is asked
  // which of the two it is.
  if (expected.isEmpty()) {
    const QMimeData* data = clipboard->mimeData();
    EXPECT_TRUE(data == nullptr || !data->hasText());
  }
  // Compared with CR LF still in place, although the clipboard received LF alone: the conversion
  // must not reach the page.
  EXPECT_EQ(base_.Txt(4)->FileText(), QString::fromUtf8(c.page));  // the page is untouched
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FrmDelCopyTest,
    testing::Values(CopyCase{"OkCopiesLineBreaksAsCopyDoes", "メモ\r\nabc\r\n", Answer::Ok,
                             "メモ\nabc\n"},
                    CopyCase{"OkOnEmptyPageLeavesNoText", "", Answer::Ok, ""},
                    CopyCase{"CancelKeepsOldContent", "abc", Answer::Cancel, "old content"},
                    CopyCase{"CloseBoxKeepsOldContent", "abc", Answer::CloseBox, "old content"}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// --- A style text ---

TEST_F(FrmDelTest, StyleTextIsEmptiedOnlyByOk) {
  // One edit serves all three answers. It is refilled on each pass, so the result of one answer
  // cannot hide that of the next.
  QPlainTextEdit styleText;
  struct {
    Answer answer;
    bool emptied;
  } const cases[] = {{Answer::Cancel, false}, {Answer::CloseBox, false}, {Answer::Ok, true}};
  for (const auto& c : cases) {
    styleText.setPlainText(QStringLiteral("style text"));
    Ask(3, c.answer, &styleText);
    EXPECT_EQ(styleText.toPlainText().isEmpty(), c.emptied) << static_cast<int>(c.answer);
  }
}

// With no style text given, OK is still the answer returned, and the deletion must not fall back
// on the pages.
TEST_F(FrmDelTest, StyleTextOkWithoutTargetChangesNothing) {
  FillPages();
  EXPECT_EQ(Ask(3, Answer::Ok), Answer::Ok);
  for (int i = 0; i < core::kPageCount; ++i) EXPECT_EQ(base_.Txt(i)->FileText(), PageText(i));
}

// --- Saving at the exit ---

struct SaveCase {
  // When folderExists is false there is no file to compare, so fileRewritten is not looked at. The
  // case of a failed save expects ends to be false: the program goes on, and the text is not lost.
  const char* name;
  Answer answer;
  bool folderExists;  // without the folder the save fails
  bool ends;
  bool fileRewritten;
};

class FrmDelSaveTest : public FrmDelTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(FrmDelSaveTest, OkSavesAndEndsCancelEndsWithoutSaving) {
  const SaveCase& c = GetParam();
  TempDir dir;
  // The folder "missing/" is never created, so a file cannot be opened for writing in it. The
  // trailing separator matters because the file name is appended directly below.
  const std::string folder =
      c.folderExists ? dir.dirWithSeparator() : dir.dirWithSeparator() + "missing/";
  Mdl1::State().AppDir = folder;
  const std::string path = folder + core::kSettingsFileName;
  // Bytes that are no settings record tell an untouched file from a rewritten one by a plain
  // comparison.
  const std::string oldBytes = "not a record";
  if (c.folderExists) WriteFileBytes(path, oldBytes);
  base_.Txt(0)->SetFileText(QStringLiteral("saved text"));

  EXPECT_EQ(Ask(4, c.answer), c.answer);

  EXPECT_EQ(base_.Ending(), c.ends);
  if (!c.folderExists) {
    EXPECT_FALSE(std::filesystem::exists(path));
  } else if (c.fileRewritten) {
    // Reading the file back shows that the text of the page box was gathered into the record
    // before it was written.
    EXPECT_EQ(core::LoadSettings(path).PageText[0], u"saved text");
  } else {
    EXPECT_EQ(ReadFileBytes(path), oldBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FrmDelSaveTest,
    testing::Values(SaveCase{"OkSavesAndEnds", Answer::Ok, true, true, true},
                    SaveCase{"OkWhenTheSaveFailsKeepsRunning", Answer::Ok, false, false, false},
                    SaveCase{"CancelEndsWithoutSaving", Answer::Cancel, true, true, false},
                    SaveCase{"CloseBoxNeitherSavesNorEnds", Answer::CloseBox, true, false, false}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// --- The built window ---

TEST_F(FrmDelTest, KeepsItsSizeWhileLargerLabelsGrowAndStayCentred) {
  // Two-digit page number 12 for the first line. The loop builds the dialog once for each label
  // size; the window and buttons must follow the layout unit alone, and only the labels may grow.
  Mdl1::State().CurrentPage = 11;
  std::map<int, int> lineWidths;
  for (const int points : {9, 14}) {
    SCOPED_TRACE(points);
    Mdl1::State().Settings.LabelFontSize = static_cast<std::int16_t>(points);
    Frm_Del dialog(base_, nullptr);
    dialog.Form_Load();

    // Read after Form_Load, from the built window, so that the expected sizes hold at whatever
    // resolution the test runs.
    const core::TwipSize unit = LayoutUnit(dialog.findChild<QLabel*>("Base"));
    const core::TwipSize client = ClientTwips(&dialog);
    EXPECT_EQ(client, InUnits(24, 10, unit));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // fixed border

    for (const char* name : {"DelLbl1", "DelLbl2"}) {
      const auto* up = dialog.findChild<QLabel*>(QString::fromLatin1(name) + "Up");
      const auto* twin = dialog.findChild<QLabel*>(name);
      EXPECT_EQ(up->font().pointSize(), points) << name;
      EXPECT_EQ(twin->font().pointSize(), points) << name;
      EXPECT_EQ(up->size(), up->sizeHint()) << name;
      // Centred means 2 * x + width equals the dialog width. An odd remainder costs one pixel: a
      // label 101 wide in a dialog 240 wide sits at 69, and 138 + 101 = 239.
      EXPECT_LE(std::abs(2 * up->x() + up->width() - dialog.width()), 1) << name;
      // The offset of 12 twips is less than a pixel at 96 dots per inch, where a pixel is 15
      // twips, so the expected shift goes through the platform's own conversion instead of a fixed
      // number.
      const int dx = platform::TwipsToPixelsX(12);
      const int dy = platform::TwipsToPixelsY(12);
      EXPECT_EQ(twin->geometry(), up->geometry().translated(dx, dy)) << name;
      // The black label lies in front of its light twin.
      EXPECT_LT(dialog.children().indexOf(twin), dialog.children().indexOf(up)) << name;
      EXPECT_EQ(up->palette().color(QPalette::WindowText), QColor(Qt::black));
      EXPECT_EQ(twin->palette().color(QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));
    }
    lineWidths[points] = dialog.findChild<QLabel*>("DelLbl1Up")->width();

    // Empty label sizes will do here, since only the button rectangles are used and these do not
    // depend on the labels.
    const DelLayout layout = LayoutDel(unit, client, {}, {});
    const auto* ok = dialog.findChild<QPushButton*>("DelCom1");
    const auto* cancel = dialog.findChild<QPushButton*>("DelCom2");
    EXPECT_EQ(ok->geometry(), PixelRect(layout.ok));
    EXPECT_EQ(cancel->geometry(), PixelRect(layout.cancel));
    EXPECT_EQ(ok->font().pointSize(), points);
    EXPECT_EQ(cancel->font().pointSize(), points);

    const auto frame = SunkenFrame(client);
    // The names count from 1 and the array from 0, so Lin1 is frame[0]. Lin1 and Lin2 are grey,
    // Lin3 and Lin4 white, which gives the sunken look.
    for (int n = 1; n <= 4; ++n) {
      const auto* lin = dialog.findChild<LineElement*>(QStringLiteral("Lin%1").arg(n));
      EXPECT_EQ(lin->Line(), frame[static_cast<std::size_t>(n - 1)]) << "Lin" << n;
      EXPECT_EQ(lin->Colour(), n <= 2 ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white)) << n;
    }
  }
  // Without this, labels that ignored the setting in their width would still pass the centring
  // checks above.
  EXPECT_GT(lineWidths[14], lineWidths[9]);
}

// A damaged settings file can hold a label size the font cannot take.
TEST_F(FrmDelTest, LabelSizeBelowOnePointKeepsTheDesignedSize) {
  // 0 is the nearest value below the smallest usable size, and -3 stands for the negative ones a
  // 16-bit field can hold.
  for (const int points : {0, -3}) {
    Mdl1::State().Settings.LabelFontSize = static_cast<std::int16_t>(points);
    Frm_Del dialog(base_, nullptr);
    // Must be read before Form_Load, which is where the stored size would be applied.
    const int designed = dialog.findChild<QLabel*>("DelLbl1Up")->font().pointSize();
    dialog.Form_Load();
    EXPECT_EQ(dialog.findChild<QLabel*>("DelLbl1Up")->font().pointSize(), designed) << points;
    EXPECT_EQ(dialog.findChild<QPushButton*>("DelCom1")->font().pointSize(), designed) << points;
  }
}

TEST_F(FrmDelTest, OkComesFirstInTheTabOrder) {
  Frm_Del dialog(base_, nullptr);
  dialog.Form_Load();
  // Qt's focus chain is a ring that also holds widgets Tab skips, such as labels. The walk passes
  // over those and stops at the dialog itself, so it ends even if nothing takes the focus.
  const auto nextTabStop = [&dialog](QWidget* from) {
    QWidget* w = from->nextInFocusChain();
    while (w != &dialog && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
    return w;
  };
  QWidget* first = nextTabStop(&dialog);
  EXPECT_EQ(first->objectName(), QStringLiteral("DelCom1"));
  // Starts from the button just found, so this checks the direct successor of OK.
  EXPECT_EQ(nextTabStop(first)->objectName(), QStringLiteral("DelCom2"));
}

}  // namespace

namespace {

// Esc is no way out of the question, in any mode: at the exit it would end
// the program without saving.
class FrmDelEscapeTest : public FrmDelTest, public testing::WithParamInterface<int> {};

// Pages, style text and settings file are all filled first, so the effect of any tested mode would
// be seen if Esc were taken as an answer.
TEST_P(FrmDelEscapeTest, EscDoesNothing) {
  const int mode = GetParam();
  TempDir dir;
  Mdl1::State().AppDir = dir.dirWithSeparator();
  WriteFileBytes(dir.file(core::kSettingsFileName), "old");
  FillPages();
  QPlainTextEdit styleText(QStringLiteral("style text"));
  Mdl1::State().ConfirmMode = static_cast<std::uint8_t>(mode);
  Frm_Del dialog(base_, &styleText);
  dialog.Form_Load();
  // Shown with show() rather than run, so control stays with the test and no answer is queued.
  // Showing comes before the key press because the key goes to the widget that has the focus.
  dialog.show();
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);

  EXPECT_TRUE(dialog.isVisible());
  // A rejected QDialog has the result 0 as well, so it is the visibility check above that proves
  // the dialog is still open; this one rules out an accepting result.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_FALSE(base_.Ending());
  EXPECT_EQ(ReadFileBytes(dir.file(core::kSettingsFileName)), "old");
  EXPECT_EQ(styleText.toPlainText(), QStringLiteral("style text"));
  for (int i = 0; i < core::kPageCount; ++i) EXPECT_EQ(base_.Txt(i)->FileText(), PageText(i));
}

INSTANTIATE_TEST_SUITE_P(Modes, FrmDelEscapeTest, testing::Values(0, 1, 2, 3, 4));

}  // namespace
