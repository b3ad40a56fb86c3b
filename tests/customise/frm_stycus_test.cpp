/*
 * Drives the style dialog as a user would and checks what it shows, what it leaves in the shared
 * state, and what reaches the menu, the settings file and a page. Tests open it on the fixture's
 * window without blocking, pick a row in the list, edit its caption in the field and its text in
 * the box of the same index, then close the dialog. Captions and texts edited there reach the
 * settings record only on OK. File and delete questions are answered through NextAnswer, so a
 * preset must be in place before the action that asks.
 */
#include "customise/frm_stycus.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextCursor>

#include "commands/select_range.h"
#include "confirm/frm_del.h"
#include "customise/cus_fixture.h"
#include "dialogs/next_answer.h"
#include "dialogs/show_message.h"
#include "main_window/common_dialog_file.h"
#include "main_window/picture_button/picture_button.h"
#include "platform/cp932.h"
#include "platform/twips.h"

namespace {

using CommonDialog::FileAnswer;

class FrmStyCusTest : public CusDialogTest {
 protected:
  // Presets are kept per answer type outside the fixture object. One that a failed test never used
  // up would otherwise answer a dialog in the next test.
  void TearDown() override {
    NextAnswer<Frm_StyCus::Answer>::Clear();
    NextAnswer<Frm_Del::Answer>::Clear();
    NextAnswer<FileAnswer>::Clear();
    CusDialogTest::TearDown();
  }
  // Opens the dialog as the menu does, but without blocking: the test is the user.
  std::unique_ptr<Frm_StyCus> Open() {
    auto dialog = std::make_unique<Frm_StyCus>(*window_);
    dialog->Form_Load();
    dialog->show();
    // Lets the event loop handle the showing and placing of the window before a test reads its
    // geometry or visibility.
    QTest::qWait(10);
    return dialog;
  }
  // The controls are found by object name and class, so renaming one in the dialog makes these
  // helpers return null.
  static QListWidget* List(const Frm_StyCus& d) { return d.findChild<QListWidget*>("StyCusLst"); }
  static QComboBox* Field(const Frm_StyCus& d) { return d.findChild<QComboBox*>("StyCusCmb"); }
  static PictureButton* Picture(const Frm_StyCus& d, const char* name) {
    return d.findChild<PictureButton*>(name);
  }
  QString MenuCaption(int i) const {
    return window_->Menus().MnuTxtStyleItem[static_cast<std::size_t>(i)]->text();
  }
  // The eight boxes lie on the same spot, so only the one of the current row may be visible and
  // enabled. Qt calls a child visible only while its window is shown, so this check must come
  // before the dialog is closed.
  static void ExpectOnlyBoxShown(const Frm_StyCus& d, int k) {
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(d.StyCusTxt(i)->isVisible(), i == k) << i;
      EXPECT_EQ(d.StyCusTxt(i)->isEnabled(), i == k) << i;
    }
  }
};

TEST_F(FrmStyCusTest, FirstOpeningIsCentredWithStyleOneShown) {
  const auto d = Open();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Style (Custom)"));
  EXPECT_EQ(ClientOf(*d), (core::TwipSize{8400, 4800}));
  const core::TwipRect outer = OuterOf(*d);
  // The screen measures 12000 x 9000 twips, which is 800 x 600 pixels at 15 twips each. The
  // tolerance of 15 allows one pixel of rounding.
  EXPECT_NEAR(outer.left, (12000 - outer.width) / 2, 15);
  EXPECT_NEAR(outer.top, (9000 - outer.height) / 2, 15);
  EXPECT_EQ(Mdl1::State().StyleIndex, 0);
  EXPECT_EQ(List(*d)->currentRow(), 0);
  EXPECT_EQ(Field(*d)->currentText(), QStringLiteral("Style 1"));
  EXPECT_EQ(Field(*d)->count(), 0);
  ExpectOnlyBoxShown(*d, 0);
  // FileText gives line ends as CR LF, the form the settings record holds, while toPlainText gives
  // a bare LF. Comparing with the record needs the former.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(d->StyCusTxt(i)->FileText(),
              QString::fromStdU16String(initial_.StyleText[static_cast<std::size_t>(i)]));
  EXPECT_EQ(d->StyCusTxt(0)->font().family(), window_->Txt(0)->font().family());
  EXPECT_EQ(d->findChild<QLabel*>("StyCusLbl1Up")->text(), QStringLiteral("Caption:"));
  EXPECT_EQ(d->findChild<QLabel*>("StyCusLbl2Up")->text(), QStringLiteral("Text:"));
  EXPECT_EQ(Picture(*d, "StyCusComIn")->toolTip(), QStringLiteral("ﾃｷｽﾄ入力"));
  EXPECT_EQ(Picture(*d, "StyCusComDel")->toolTip(), QStringLiteral("削除"));
  EXPECT_EQ(Picture(*d, "StyCusComIn")->size(), QSize(28, 14));
  EXPECT_FALSE(Picture(*d, "StyCusComDel")->IsDown());
  // The laid-out text box, in pixels of the 15-twip screen.
  // The caption field stands 276 twips high at the default label size, and
  // "Text:" and the boxes below it follow from there.
  EXPECT_EQ(d->Layout().field.height, 276);
  EXPECT_EQ(Field(*d)->height(), platform::TwipsToPixelsY(276));
  EXPECT_EQ(d->Layout().boxes.top, 912);
  EXPECT_EQ(d->StyCusTxt(0)->geometry().topLeft(),
            QPoint(153, platform::TwipsToPixelsY(d->Layout().boxes.top)));
  // QRect::right() is the last pixel inside the rectangle, hence the + 1. The client is 8400 / 15
  // = 560 pixels wide, and the box ends 4 pixels before its edge.
  EXPECT_EQ(d->StyCusTxt(0)->geometry().right() + 1, 560 - 4);
  // Of the eight boxes only the shown one is a tab stop, and the two picture buttons are none.
  EXPECT_EQ(TabOrder(*d),
            QStringList({"StyCusLst", "StyCusCmb", "StyCusTxt0", "StyCusCom1", "StyCusCom2"}));
  d->StyCusCom2_Click();
}

TEST_F(FrmStyCusTest, FourKeystrokesAreFourChangesAndCancelForgetsThem) {
  const auto d = Open();
  QSignalSpy changes(List(*d), &QListWidget::itemChanged);
  // Puts the cursor behind "Style 1" and drops any selection, so that the letters are appended
  // instead of replacing the caption.
  Field(*d)->lineEdit()->end(false);
  Type(Field(*d), QStringLiteral("abcd"));
  // One change of the list item for each key: a caption that was written back a second time would
  // raise the count above 4.
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(List(*d)->item(0)->text(), QStringLiteral("Style 1abcd"));
  d->StyCusCom2_Click();
  EXPECT_EQ(Mdl1::State().Settings.StyleCaption, initial_.StyleCaption);
  EXPECT_EQ(MenuCaption(0), QStringLiteral("Style 1"));
}

TEST_F(FrmStyCusTest, EditsStayAcrossSwitchesAndOkCommitsThemAll) {
  const auto d = Open();
  List(*d)->setCurrentRow(2);
  ExpectOnlyBoxShown(*d, 2);
  d->StyCusTxt(2)->setPlainText(QStringLiteral("edited 3\nsecond line"));
  // Qt menus read an ampersand as the mark of a shortcut letter. It must come through unchanged in
  // the field, the record and the menu item's text.
  Field(*d)->setEditText(QStringLiteral("&Third"));
  List(*d)->setCurrentRow(5);
  EXPECT_EQ(Mdl1::State().StyleIndex, 5);
  ExpectOnlyBoxShown(*d, 5);
  d->StyCusTxt(5)->setPlainText(QString());
  List(*d)->setCurrentRow(2);
  EXPECT_EQ(d->StyCusTxt(2)->toPlainText(), QStringLiteral("edited 3\nsecond line"));
  EXPECT_EQ(Field(*d)->currentText(), QStringLiteral("&Third"));
  // Every other caption edited too: OK stores all eight.
  const auto edited = [](std::size_t i) { return u"Caption " + std::u16string(1, u'1' + i); };
  for (int i = 0; i < 8; ++i) {
    // Row 2 keeps "&Third" from above. The loop leaves row 7 current, so OK has to store the seven
    // other rows as well as the one on show.
    if (i == 2) continue;
    List(*d)->setCurrentRow(i);
    Field(*d)->setEditText(QString::fromStdU16String(edited(static_cast<std::size_t>(i))));
  }
  d->StyCusCom1_Click();
  EXPECT_FALSE(d->isVisible());

  const core::SettingsRecord& rec = Mdl1::State().Settings;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::u16string caption = i == 2 ? u"&Third" : edited(i);
    // The LF typed into box 2 is stored as CR LF, the emptied box 5 as an empty text, and the six
    // boxes left alone keep their first texts.
    const std::u16string text = i == 2   ? u"edited 3\r\nsecond line"
                                : i == 5 ? u""
                                         : initial_.StyleText[i];
    EXPECT_EQ(rec.StyleCaption[i], caption) << i;
    EXPECT_EQ(rec.StyleText[i], text) << i;
    EXPECT_EQ(MenuCaption(static_cast<int>(i)), QString::fromStdU16String(caption)) << i;
  }
}

TEST_F(FrmStyCusTest, ImportReplacesTheSelectionOfTheShownBox) {
  TempDir files;
  // The file is written in code page 932, so the buffer and the box match below only if the import
  // decodes it.
  WriteFileBytes(files.file("in.txt"), platform::EncodeCp932(u"取込\r\nﾃｷｽﾄ"));
  const auto d = Open();
  List(*d)->setCurrentRow(3);
  // Selects from position 1 up to 3, the "bc", so the imported text must land between "a" and
  // "def".
  commands_test::SetTextAndSelect(*d->StyCusTxt(3), QStringLiteral("abcdef"), 1, 3);

  NextAnswer<FileAnswer>::Preset(FileAnswer::Path(QString::fromStdString(files.file("in.txt"))));
  Picture(*d, "StyCusComIn")->KeyUp();  // the button's action, as a release inside runs it

  EXPECT_EQ(Mdl1::State().ImportTarget, 1);
  EXPECT_EQ(Mdl1::State().ImportBuffer, u"取込\r\nﾃｷｽﾄ");
  EXPECT_EQ(d->StyCusTxt(3)->toPlainText(), QStringLiteral("a取込\nﾃｷｽﾄdef"));
  // The cursor ends behind the inserted text: 1 for "a", 2 for the first line, 1 for the line
  // break and 4 for the second line make 8. The file's CR LF counts as a single position in the
  // box.
  EXPECT_EQ(d->StyCusTxt(3)->textCursor().position(), 8);
  // The main window's page stays empty: an import started from the dialog goes to the dialog's box
  // and not to the current page.
  EXPECT_EQ(window_->CurrentTxt()->toPlainText(), QString());

  // A file that cannot be read is told and changes nothing.
  MessageRecorder messages;
  // This name was never written to the temporary folder, so the read fails.
  NextAnswer<FileAnswer>::Preset(FileAnswer::Path(QString::fromStdString(files.file("gone.txt"))));
  Picture(*d, "StyCusComIn")->KeyUp();
  EXPECT_EQ(messages.Texts().size(), 1);
  EXPECT_EQ(d->StyCusTxt(3)->toPlainText(), QStringLiteral("a取込\nﾃｷｽﾄdef"));

  // The import changes only the working copy.
  d->StyCusCom2_Click();
  EXPECT_EQ(Mdl1::State().Settings.StyleText, initial_.StyleText);
}

TEST_F(FrmStyCusTest, DeleteEmptiesTheShownBoxOnlyAndCancelForgetsIt) {
  const auto d = Open();
  List(*d)->setCurrentRow(4);
  for (const auto answer : {Frm_Del::Answer::Cancel, Frm_Del::Answer::Ok}) {
    // The answer is set anew for each pass, before the button asks for it. ConfirmMode is 3
    // whichever answer is given. Cancel has to come first, since after OK there is no text left to
    // delete.
    NextAnswer<Frm_Del::Answer>::Preset(answer);
    Picture(*d, "StyCusComDel")->KeyUp();
    EXPECT_EQ(Mdl1::State().ConfirmMode, 3);
  }
  EXPECT_TRUE(d->StyCusTxt(4)->toPlainText().isEmpty());
  EXPECT_EQ(d->StyCusTxt(3)->FileText(), QStringLiteral("text 4\r\nline 2"));
  // Delete clears the text but leaves the caption of the row as it was.
  EXPECT_EQ(List(*d)->item(4)->text(), QStringLiteral("Style 5"));
  d->reject();  // the close box
  EXPECT_EQ(Mdl1::State().Settings.StyleText, initial_.StyleText);
}

TEST_F(FrmStyCusTest, ReopensAsLargeAndWhereItWasClosed) {
  auto d = Open();
  d->resize(500, 300);
  d->move(d->pos() + QPoint(25, -20));
  QTest::qWait(10);
  // Taken while the dialog is still open, in twips. The state must hold this same rectangle after
  // closing, and the next opening must reproduce it.
  const core::TwipRect closed = OuterOf(*d);
  d->StyCusCom1_Click();
  const core::AppState& st = Mdl1::State();
  EXPECT_EQ((core::TwipRect{st.StyCusLeft, st.StyCusTop, st.StyCusWidth, st.StyCusHeight}), closed);

  // Twice, so that a frame counted in twice would show.
  for (int round = 0; round < 2; ++round) {
    // Open() runs to its end before the assignment destroys the earlier dialog. That one must
    // therefore have been closed already, or the new one would not find its place stored.
    d = Open();
    EXPECT_EQ(OuterOf(*d), closed) << round;
    d->StyCusCom2_Click();
  }

  // Dragged so far left that the left edge is off the screen: the next opening
  // keeps size and top and centres it across.
  d = Open();
  d->move(-100, d->y());
  QTest::qWait(10);
  d->StyCusCom2_Click();
  EXPECT_LT(Mdl1::State().StyCusLeft, 0);
  d = Open();
  const core::TwipRect outer = OuterOf(*d);
  EXPECT_EQ(outer.width, closed.width);
  EXPECT_EQ(outer.height, closed.height);
  EXPECT_EQ(outer.top, closed.top);
  EXPECT_NEAR(outer.left, (12000 - outer.width) / 2, 15);
  d->StyCusCom2_Click();
}

TEST_F(FrmStyCusTest, NarrowingBelowTheLimitKeepsTheWidths) {
  const auto d = Open();
  const QRect box = d->StyCusTxt(0)->geometry();
  // 200 x 40 pixels are 3000 x 600 twips, under both limits, so the box must keep the rectangle it
  // had before the resize.
  d->resize(200, 40);  // below MinW (3810 twips) and MinH (972)
  QTest::qWait(10);
  EXPECT_EQ(d->StyCusTxt(0)->geometry(), box);
  // The pictures stand 60 twips (4 pixels) right of the "Text:" heading.
  const QLabel* text = d->findChild<QLabel*>("StyCusLbl2");
  EXPECT_EQ(Picture(*d, "StyCusComDel")->x(), text->geometry().right() + 1 + 4);
  d->StyCusCom2_Click();
}

TEST_F(FrmStyCusTest, AStyleTypedInTheDialogReachesTheSettingsFileThroughAPage) {
  const auto d = Open();
  List(*d)->setCurrentRow(1);
  Field(*d)->setEditText(QStringLiteral("挨拶"));
  d->StyCusTxt(1)->setFocus();
  QTest::keyClick(d->StyCusTxt(1), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(d->StyCusTxt(1), QStringLiteral("Hello"));
  QTest::keyClick(d->StyCusTxt(1), Qt::Key_Return);
  QTest::keyClicks(d->StyCusTxt(1), QStringLiteral("World"));
  d->StyCusCom1_Click();

  // The menu counts from 1, so 2 inserts the style stored at index 1, the one just edited.
  window_->MnuTxtStyle_Click(2);
  // Answers the confirmation ahead of time, so that closing the main window does not wait for a
  // user.
  NextAnswer<Frm_Del::Answer>::Preset(Frm_Del::Answer::Ok);
  window_->close();

  const core::SettingsRecord saved = core::LoadSettings(SettingsPath());
  EXPECT_EQ(saved.StyleCaption[1], u"挨拶");
  EXPECT_EQ(saved.StyleText[1], u"text 2\r\nline 2Hello\r\nWorld");
  // The same text is expected twice in the file, once as the style and once as the first page,
  // with Return saved as CR LF in both.
  EXPECT_EQ(saved.PageText[0], u"text 2\r\nline 2Hello\r\nWorld");
}

TEST_F(FrmStyCusTest, TheMenuOpensTheDialogAndOkWithoutChangesKeepsEverything) {
  // The dialog takes its captions from the menu items. A text set on an item therefore reaches the
  // record through OK even though nothing is edited in the dialog.
  window_->Menus().MnuTxtStyleItem[7]->setText(QStringLiteral("from menu"));
  NextAnswer<Frm_StyCus::Answer>::Preset(Frm_StyCus::Answer::Ok);
  window_->Menus().MnuTxtStyleCus->trigger();
  std::array<std::u16string, 8> captions = initial_.StyleCaption;
  captions[7] = u"from menu";
  EXPECT_EQ(Mdl1::State().Settings.StyleCaption, captions);
  EXPECT_EQ(Mdl1::State().Settings.StyleText, initial_.StyleText);
  EXPECT_EQ(MenuCaption(7), QStringLiteral("from menu"));
}

}  // namespace
