// A page, or a style text, never grows past what the settings file holds for
// one text (code page 932, CR LF line breaks): every kind of edit that would
// make it longer is refused whole before it changes the text, with one
// warning; an edit that does not make it longer always goes through.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "calendar/frm_cld.h"
#include "commands/insert_text.h"
#include "core/settings_codec.h"
#include "customise/cus_fields.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base_fixture.h"

namespace {

// Signed, because the cases calculate with it and pass the result on as a QString size.
constexpr int kLimit = static_cast<int>(core::kMaxTextBytes);

// Qt hands a drop to the widget that took the drag enter before it, so the enter event has to go
// first. Both are sent to the viewport, the part of a scroll area that receives drags.
void Drop(PageBox& box, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPointF at(5, 5);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box.viewport(), &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box.viewport(), &drop);
}

// A key that types `text` (QTest only types ASCII).
void Type(PageBox& box, const QString& text) {
  // Key_unknown matches no shortcut or editing key, so only the text carried by the event can have
  // an effect.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(&box, &press);
}

// The preedit text is empty: the event only commits, as at the end of a composition.
void Commit(PageBox& box, const QString& text) {
  QInputMethodEvent event(QString(), {});
  event.setCommitString(text);
  QApplication::sendEvent(&box, &event);
}

struct EditCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  int startBytes;  // the page: this many 'x', the caret at the end
  // Gets the window as well as the page, because the menu commands and the calendar are reached
  // through the window.
  std::function<void(Frm_Base&, PageBox&)> edit;
  bool refused;
};

class PageLengthTest : public FrmBaseTest, public testing::WithParamInterface<EditCase> {};

// Fills the page, runs one edit and checks text and warnings together: a refused edit leaves the
// text as it was with exactly one message, an accepted one changes it with none.
TEST_P(PageLengthTest, EditPastTheLimitIsRefusedWhole) {
  const EditCase& c = GetParam();
  Frm_Base& w = Start();
  w.show();
  PageBox& box = *w.Txt(0);
  box.SetFileText(QString(c.startBytes, QLatin1Char('x')));
  box.moveCursor(QTextCursor::End);
  box.setFocus();
  const QString before = box.toPlainText();
  // Made after the page is filled, so that the count belongs to the edit alone.
  MessageRecorder messages;
  c.edit(w, box);
  if (c.refused) {
    EXPECT_EQ(box.toPlainText(), before);
    // An assertion that stops the test, since the next line reads the first message.
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("65535 バイトまで")))
        << messages.Texts()[0].toStdString();
  } else {
    // Compares the text, not its length, which stays the same in one of the accepted cases.
    EXPECT_NE(box.toPlainText(), before);
    EXPECT_TRUE(messages.Texts().isEmpty());
  }
  // The length kept as the text changed is the text's own.
  const std::size_t kept = box.StoredLength();
  // Loading the page's own text again gives a length to compare with, so the kept one must be read
  // before this. A count that drifted during the edit, or moved for a refused one, shows up here.
  box.SetFileText(box.FileText());
  EXPECT_EQ(kept, box.StoredLength());
}

// A page of kLimit - 1 bytes has room for one byte but not for two: kLimit - 1 + 2 = kLimit + 1.
// The refused edits therefore add at least two bytes.
INSTANTIATE_TEST_SUITE_P(
    Edits, PageLengthTest,
    testing::Values(
        EditCase{"OneByteTypedUpToTheLimit", kLimit - 1,
                 [](Frm_Base&, PageBox& b) { QTest::keyClicks(&b, QStringLiteral("a")); }, false},
        EditCase{"TwoBytesTyped", kLimit - 1,
                 [](Frm_Base&, PageBox& b) { Type(b, QStringLiteral("あ")); }, true},
        // A line break is stored as CR LF: two bytes.
        EditCase{"Return", kLimit - 1,
                 [](Frm_Base&, PageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, true},
        EditCase{"PasteKey", kLimit - 1,
                 [](Frm_Base&, PageBox& b) {
                   QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
                   QTest::keyClick(&b, Qt::Key_V, Qt::ControlModifier);
                 },
                 true},
        EditCase{"PasteMenu", kLimit - 1,
                 [](Frm_Base& w, PageBox&) {
                   QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
                   w.MnuEditPaste_Click();
                 },
                 true},
        EditCase{"LongPasteIntoAShortPage", 10,
                 [](Frm_Base& w, PageBox&) {
                   // The page has room for kLimit - 10 of these bytes, but the paste must not be
                   // cut to fit: nothing of it may go in.
                   QGuiApplication::clipboard()->setText(QString(kLimit, QLatin1Char('y')));
                   w.MnuEditPaste_Click();
                 },
                 true},
        EditCase{"Drop", kLimit - 1, [](Frm_Base&, PageBox& b) { Drop(b, QStringLiteral("ab")); },
                 true},
        EditCase{"InputMethodCommit", kLimit - 1,
                 [](Frm_Base&, PageBox& b) { Commit(b, QStringLiteral("ab")); }, true},
        EditCase{"TimeStamp", kLimit - 1, [](Frm_Base& w, PageBox&) { w.MnuTime01_Click(); }, true},
        EditCase{"CalendarDate", kLimit - 1,
                 [](Frm_Base& w, PageBox&) {
                   // The calendar is looked up among the window's children once it is shown. If
                   // none were found, no message would come and the test would fail.
                   w.ShowCalendar();
                   // Cell 15 holds a day in every month.
                   for (Frm_Cld* cld : w.findChildren<Frm_Cld*>()) cld->lblDay_Click(15);
                 },
                 true},
        EditCase{"Style", kLimit - 1,
                 [](Frm_Base& w, PageBox&) {
                   // The click number counts from 1 and the array from 0, so click 1 uses entry 0.
                   Mdl1::State().Settings.StyleText[0] = u"ab";
                   w.MnuTxtStyle_Click(1);
                 },
                 true},
        EditCase{"Stamp", kLimit - 1,
                 [](Frm_Base& w, PageBox&) {
                   // Here the text is put on the menu item itself, not in the settings as for the
                   // style; item 0 again belongs to click 1.
                   w.Menus().MnuTxtStampItem[0]->setText(QStringLiteral("ab"));
                   w.MnuTxtStamp_Click(1);
                 },
                 true},
        // A page already longer (from an older file) can still be shortened,
        // and a change that does not make it longer goes through.
        EditCase{"BackspaceOnALongerPage", kLimit + 10,
                 [](Frm_Base&, PageBox& b) { QTest::keyClick(&b, Qt::Key_Backspace); }, false},
        EditCase{"ReplacingBySomethingShorterOnALongerPage", kLimit + 10,
                 [](Frm_Base&, PageBox& b) {
                   // Selects the last two characters; typing one in their place gives kLimit + 10
                   // - 2 + 1 = kLimit + 9. That is still over the limit, but shorter than before,
                   // so it goes through.
                   b.moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
                   b.moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
                   QTest::keyClicks(&b, QStringLiteral("a"));
                 },
                 false},
        EditCase{"ReplacingBySomethingOfTheSameLengthOnALongerPage", kLimit + 10,
                 [](Frm_Base&, PageBox& b) {
                   // One byte replaces one byte, so the page stays at kLimit + 10. An "a" is typed
                   // over an "x" so that the change can be seen.
                   b.moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
                   QTest::keyClicks(&b, QStringLiteral("a"));
                 },
                 false},
        EditCase{"TypedAfterDeletingOnAFullPage", kLimit,
                 [](Frm_Base&, PageBox& b) {
                   // Two bytes are freed and the two-byte character takes them again, ending at
                   // exactly kLimit. This passes only if deleting lowers the kept length.
                   QTest::keyClick(&b, Qt::Key_Backspace);
                   QTest::keyClick(&b, Qt::Key_Backspace);
                   Type(b, QStringLiteral("あ"));
                 },
                 false}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST(StyleTextLengthTest, TypingPastTheLimitIsRefused) {
  customise::StyleTextBox box(nullptr, QStringLiteral("StyCusTxt0"));
  box.SetFileText(QString(kLimit - 1, QLatin1Char('x')));
  box.moveCursor(QTextCursor::End);
  MessageRecorder messages;
  // Return needs two bytes and is refused; the "a" after it needs one and fits. The refusal must
  // therefore leave neither a line break nor a wrong length behind, and only one message comes.
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClicks(&box, QStringLiteral("a"));
  EXPECT_EQ(box.toPlainText(), QString(kLimit - 1, QLatin1Char('x')) + QLatin1Char('a'));
  EXPECT_EQ(messages.Texts().size(), 1);
}

// Uses no MessageRecorder, so that the warning really opens and can be counted among the top-level
// windows. Five separate key clicks stand for the held key.
TEST_F(FrmBaseTest, HeldKeyAtTheLimitRaisesOneWarning) {
  Frm_Base& w = Start();
  PageBox& box = *w.Txt(0);
  box.SetFileText(QString(kLimit, QLatin1Char('x')));
  box.moveCursor(QTextCursor::End);
  for (int i = 0; i < 5; ++i) QTest::keyClicks(&box, QStringLiteral("a"));
  int shown = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top != &w) ++shown;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(box.toPlainText().size(), kLimit);
  // Closes the warning so that it does not stay open into the tests that follow.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != &w) top->close();
}

}  // namespace
