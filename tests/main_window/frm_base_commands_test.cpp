/*
 * Triggers the main window's menu actions and checks what they do to the pages and the clipboard.
 * Each test starts the window through the fixture, brings a page to the front and fires the
 * action, which must work on the page shown at that moment. The clock and the answer to the
 * confirm dialog are replaced by global presets, set before the trigger and removed in TearDown.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "confirm/frm_del.h"
#include "core/settings_codec.h"
#include "dialogs/next_answer.h"
#include "main_window/frm_base_fixture.h"
#include "platform/clock.h"

namespace {

class FrmBaseCommandsTest : public FrmBaseTest {
 protected:
  void TearDown() override {
    // An empty value takes the fixed time away again; it is global and would otherwise reach later
    // tests.
    platform::SetClockForTest(std::nullopt);
    NextAnswer<Frm_Del::Answer>::Clear();
    FrmBaseTest::TearDown();
  }
  // Starts with styles and stamps in the settings file.
  Frm_Base& StartWithTexts() {
    core::SettingsRecord r;
    r.StyleCaption[0] = u"Greeting";
    r.StyleText[0] = u"Dear all,\r\nthanks.";
    r.StampText[2] = u"R&D done";
    // The file has to be written before Start, since the window gets its menu texts from the
    // settings at startup.
    WriteFileBytes(SettingsPath(), core::EncodeSettings(r).bytes);
    return Start();
  }
};

struct TimeCase {
  const char* item;
  const char16_t* text;
};

class FrmBaseTimeMenuTest : public FrmBaseCommandsTest,
                            public testing::WithParamInterface<TimeCase> {};

TEST_P(FrmBaseTimeMenuTest, ItemTypesItsStampIntoThePageShown) {
  Frm_Base& w = Start();
  // Single-digit month, day and seconds show which formats pad with zeros, and 21 hours becomes 9
  // PM in the 12-hour ones.
  platform::SetClockForTest(platform::LocalTime{1997, 7, 5, 21, 5, 7});
  w.PageForwardOne();
  w.PageForwardOne();  // page 3: the command acts on the page shown now
  w.Txt(2)->setPlainText(QStringLiteral("[]"));
  QTextCursor c = w.Txt(2)->textCursor();
  // The cursor stands between the brackets, so a stamp put at the start or end of the text, or one
  // replacing it, would fail the comparison.
  c.setPosition(1);
  w.Txt(2)->setTextCursor(c);
  w.findChild<QAction*>(QString::fromLatin1(GetParam().item))->trigger();
  EXPECT_EQ(w.Txt(2)->toPlainText(),
            QStringLiteral("[%1]").arg(QString::fromUtf16(GetParam().text)));
  // Page 1 was shown at startup and must not be the target any more.
  EXPECT_TRUE(w.Txt(0)->toPlainText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Items, FrmBaseTimeMenuTest,
    testing::Values(TimeCase{"MnuTime01", u"97年7月5日"}, TimeCase{"MnuTime02", u"97/7/5"},
                    TimeCase{"MnuTime03", u"7/5/97"}, TimeCase{"MnuTime04", u"21時05分"},
                    TimeCase{"MnuTime05", u"21時05分07秒"}, TimeCase{"MnuTime06", u"21:05"},
                    TimeCase{"MnuTime07", u"21:05.07"}, TimeCase{"MnuTime08", u"9:05 PM"},
                    TimeCase{"MnuTime09", u"9:05.07 PM"}));

TEST_F(FrmBaseCommandsTest, StyleAndStampItemsCarryTheSavedTexts) {
  Frm_Base& w = StartWithTexts();
  const MainMenus& m = w.Menus();
  EXPECT_EQ(m.MnuTxtStyleItem[0]->text(), QStringLiteral("Greeting"));
  EXPECT_EQ(m.MnuTxtStampItem[2]->text(), QStringLiteral("R&D done"));
  m.MnuTxtStyleItem[0]->trigger();
  m.MnuTxtStampItem[2]->trigger();
  // The stamp follows the style directly because the cursor is left behind the inserted text.
  // FileText gives the line break as CR LF.
  EXPECT_EQ(w.Txt(0)->FileText(), QStringLiteral("Dear all,\r\nthanks.R&D done"));
  // An empty stamp deletes the selection and inserts nothing.
  w.Txt(0)->selectAll();
  m.MnuTxtStampItem[5]->trigger();
  EXPECT_TRUE(w.Txt(0)->toPlainText().isEmpty());
}

TEST_F(FrmBaseCommandsTest, EditItemsGoThroughTheClipboard) {
  Frm_Base& w = Start();
  const MainMenus& m = w.Menus();
  w.Txt(0)->setPlainText(QStringLiteral("one two"));
  QTextCursor c = w.Txt(0)->textCursor();
  c.setPosition(0);
  // Moving to 3 while the anchor stays at 0 selects "one", so the cut leaves " two" with its
  // blank.
  c.setPosition(3, QTextCursor::KeepAnchor);
  w.Txt(0)->setTextCursor(c);
  m.MnuEditCut->trigger();
  EXPECT_EQ(w.Txt(0)->toPlainText(), QStringLiteral(" two"));
  // Goes from index 0 to index 5, so the paste must land on a page other than the one that was
  // cut.
  w.PageForwardFive();
  m.MnuEditPaste->trigger();
  EXPECT_EQ(w.Txt(5)->toPlainText(), QStringLiteral("one"));
  m.MnuEditCopy->trigger();  // nothing selected: the clipboard is emptied
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // An emptied clipboard may give no data object at all or one without text, and both count.
  EXPECT_TRUE(data == nullptr || !data->hasText());
  w.Txt(5)->selectAll();
  m.MnuEditDel->trigger();
  EXPECT_TRUE(w.Txt(5)->toPlainText().isEmpty());
}

// One row names a menu item, the answer to its question, and the state of both pages and the
// clipboard afterwards.
struct ConfirmCase {
  const char* name;
  const char* item;
  Frm_Del::Answer answer;
  const char* page1;   // page 1 afterwards
  const char* page12;  // page 12 (the page shown) afterwards
  const char* clipboard;
};

class FrmBaseConfirmMenuTest : public FrmBaseCommandsTest,
                               public testing::WithParamInterface<ConfirmCase> {};

TEST_P(FrmBaseConfirmMenuTest, ActsOnlyAfterOk) {
  const ConfirmCase& c = GetParam();
  Frm_Base& w = Start();
  w.Txt(0)->setPlainText(QStringLiteral("first"));
  w.Txt(11)->SetFileText(QStringLiteral("twelve\r\nlines"));
  // Eleven steps lead from index 0 to index 11, which is page 12.
  for (int i = 0; i < 11; ++i) w.PageForwardOne();
  // A known old text shows whether the command wrote to the clipboard; the delete commands must
  // leave it alone.
  QApplication::clipboard()->setText(QStringLiteral("old"));
  // Has to come before the trigger, because the action asks its question at once and takes this
  // answer instead of waiting for a user.
  NextAnswer<Frm_Del::Answer>::Preset(c.answer);
  w.findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
  EXPECT_EQ(w.Txt(0)->toPlainText(), QString::fromUtf8(c.page1));
  EXPECT_EQ(w.Txt(11)->FileText(), QString::fromUtf8(c.page12));
  // The clipboard text has a bare LF where FileText has CR LF. A confirmed MnuEditAllCopy puts in
  // the whole text of page 12 only, without "first" from page 1.
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.clipboard));
  // Deleting, even of all pages, must not move the user to another page.
  EXPECT_EQ(Mdl1::State().CurrentPage, 11);
}

// The close box has to count as a refusal like Cancel, so MnuDelAll answered that way keeps both
// pages.
INSTANTIATE_TEST_SUITE_P(
    Items, FrmBaseConfirmMenuTest,
    testing::Values(ConfirmCase{"DeleteThisPageOk", "MnuDelOne", Frm_Del::Answer::Ok, "first", "",
                                "old"},
                    ConfirmCase{"DeleteThisPageCancel", "MnuDelOne", Frm_Del::Answer::Cancel,
                                "first", "twelve\r\nlines", "old"},
                    ConfirmCase{"DeleteAllOk", "MnuDelAll", Frm_Del::Answer::Ok, "", "", "old"},
                    ConfirmCase{"DeleteAllCloseBox", "MnuDelAll", Frm_Del::Answer::CloseBox,
                                "first", "twelve\r\nlines", "old"},
                    ConfirmCase{"AllCopyOk", "MnuEditAllCopy", Frm_Del::Answer::Ok, "first",
                                "twelve\r\nlines", "twelve\nlines"},
                    ConfirmCase{"AllCopyCancel", "MnuEditAllCopy", Frm_Del::Answer::Cancel, "first",
                                "twelve\r\nlines", "old"}),
    [](const testing::TestParamInfo<ConfirmCase>& info) { return info.param.name; });

}  // namespace
