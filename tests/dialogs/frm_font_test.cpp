/*
 * Exercises the label size dialog: how it is built at two label sizes, how it checks each edit,
 * and what its ways of closing do. Tests set the label size in the shared Mdl1 state, build the
 * dialog, call Form_Load, which takes that size over, and then send keys and clicks. Edits stay in
 * the field until OK writes them to LabelFontSize. Messages are collected by a recorder, so their
 * texts can be compared. The last tests go through the main window and a confirmation dialog to
 * see the new size at work.
 */
#include "dialogs/frm_font.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "confirm/frm_del.h"
#include "core/mdl1.h"
#include "dialogs/font_layout.h"
#include "dialogs/line_element.h"
#include "dialogs/next_answer.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base.h"
#include "platform/twips.h"

namespace {

// Says that the label size has changed and that the calendar form should be closed and shown
// again. The tests compare the whole string, so the half-width kana and the line break must match
// the dialog's text exactly.
const QString kReopenCalendar = QStringLiteral(
    "Labelのｻｲｽﾞが変更されました。\nｶﾚﾝﾀﾞｰのﾌｫｰﾑをいったん終了し、再び表示して下さい。");

class FrmFontTest : public testing::Test {
 protected:
  // The Mdl1 state is shared by the whole process, so it is reset before and after each test. 9 is
  // the size that tests expect to find when nothing was committed.
  FrmFontTest() {
    Mdl1::Reset();
    Mdl1::State().Settings.LabelFontSize = 9;
  }
  ~FrmFontTest() override {
    NextAnswer<Frm_Font::Answer>::Clear();
    Mdl1::Reset();
  }

  static QComboBox* Field(Frm_Font& dialog) { return dialog.findChild<QComboBox*>("FontCmb1"); }

  // One user action on the size field: characters, or BS (backspace), PASTE.
  static void Type(Frm_Font& dialog, const std::string& keys) {
    // Keys go straight to the line edit inside the combo box. PASTE inserts whatever the test has
    // put on the clipboard.
    QLineEdit* edit = Field(dialog)->lineEdit();
    if (keys == "BS")
      QTest::keyClick(edit, Qt::Key_Backspace);
    else if (keys == "PASTE")
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    else
      QTest::keyClicks(edit, QString::fromStdString(keys));
  }

  MessageRecorder messages_;
};

// --- The built window ---

TEST_F(FrmFontTest, DrawnAtTheLabelSizeOfItsOpeningAndSizedByItsControls) {
  std::vector<core::TwipSize> clients;
  for (const int points : {9, 14}) {
    SCOPED_TRACE(points);
    Mdl1::State().Settings.LabelFontSize = static_cast<std::int16_t>(points);
    // Built anew for each size, after the size is set, because the fonts are chosen when the
    // dialog is opened.
    Frm_Font dialog(nullptr);
    dialog.Form_Load();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Label (Custom)"));
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

    auto* up = dialog.findChild<QLabel*>("FontLbl1Up");
    auto* twin = dialog.findChild<QLabel*>("FontLbl1");
    auto* field = Field(dialog);
    auto* ok = dialog.findChild<QPushButton*>("FontCom1");
    auto* cancel = dialog.findChild<QPushButton*>("FontCom2");
    for (const QWidget* w : std::initializer_list<const QWidget*>{up, twin, field, ok, cancel})
      EXPECT_EQ(w->font().pointSize(), points) << w->objectName().toStdString();
    EXPECT_EQ(up->text(), QStringLiteral("Label Size:"));
    EXPECT_EQ(twin->text(), QStringLiteral("Label Size:"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));

    const core::TwipSize unit = LayoutUnit(dialog.findChild<QLabel*>("Base"));
    // The expected layout is computed from the opened dialog's own unit image, heading and field,
    // so the test does not depend on the fonts or resolution of the machine.
    const FontLayout layout =
        LayoutFont(unit, SizeTwips(up), platform::PixelsToTwipsY(field->sizeHint().height()));
    EXPECT_EQ(dialog.size(), PixelRect({0, 0, layout.client.width, layout.client.height}).size());
    EXPECT_EQ(up->geometry(), PixelRect(layout.heading.up));
    EXPECT_EQ(twin->geometry().topLeft() - up->geometry().topLeft(),
              QPoint(platform::TwipsToPixelsX(12), platform::TwipsToPixelsY(12)));
    EXPECT_EQ(field->geometry(), PixelRect(layout.field));
    EXPECT_EQ(ok->geometry(), PixelRect(layout.ok));
    EXPECT_EQ(cancel->geometry(), PixelRect(layout.cancel));
    const auto frame = SunkenFrame(ClientTwips(&dialog));
    for (int n = 1; n <= 4; ++n) {
      const auto* lin = dialog.findChild<LineElement*>(QStringLiteral("Lin%1").arg(n));
      ASSERT_NE(lin, nullptr) << n;
      EXPECT_EQ(lin->Line(), frame[static_cast<std::size_t>(n - 1)]) << "Lin" << n;
    }

    QStringList items;
    for (int i = 0; i < field->count(); ++i) items << field->itemText(i);
    EXPECT_EQ(items, QStringList({"8", "9", "10", "11", "12", "13", "14", "15"}));
    EXPECT_EQ(field->currentText(), QString::number(points));
    clients.push_back(ClientTwips(&dialog));
  }
  // The width depends on the unit alone, which the label size leaves as it is. The taller heading
  // and field push the buttons down and make the window higher.
  EXPECT_EQ(clients[1].width, clients[0].width);
  EXPECT_GT(clients[1].height, clients[0].height);
}

// --- The check of every edit ---

struct EditCase {
  const char* name;
  int labelSize;
  // Each user action on the field, and the text it leaves there.
  std::vector<std::pair<std::string, const char*>> steps;
};

class FrmFontEditTest : public FrmFontTest, public testing::WithParamInterface<EditCase> {};

// An edit must leave a whole number from 1 to 18 without a leading zero, or the stored size is put
// back. "1" then "2" gives 12, but "1" then "9" would give 19, so 9 returns. After "0" is turned
// back into 9, an "8" gives 8 and not 98, because the replacement is selected.
TEST_P(FrmFontEditTest, KeepsOneToEighteenAndPutsBackTheCurrentSize) {
  const EditCase& c = GetParam();
  Mdl1::State().Settings.LabelFontSize = static_cast<std::int16_t>(c.labelSize);
  // Its value, 8, is within the range. Only the leading zero makes the dialog refuse it and put 9
  // back.
  QGuiApplication::clipboard()->setText(QStringLiteral("08"));
  Frm_Font dialog(nullptr);
  dialog.Form_Load();
  // Shown and active, as the user types into it: a combo box completes what
  // is typed only when its field has the focus.
  dialog.show();
  // Completion would turn a typed "1" into "10", the first list entry that begins with it, while
  // the steps expect a plain "1". Without focus the test could not notice that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  ASSERT_TRUE(Field(dialog)->lineEdit()->hasFocus());
  // The text set at opening stands, whatever the stored size.
  ASSERT_EQ(Field(dialog)->currentText(), QString::number(c.labelSize));
  for (const auto& [keys, text] : c.steps) {
    Type(dialog, keys);
    EXPECT_EQ(Field(dialog)->currentText(), QString::fromUtf8(text)) << "after " << keys;
  }
  // However the field was edited, the stored size stays the same until OK.
  EXPECT_EQ(Mdl1::State().Settings.LabelFontSize, c.labelSize);
}

// The opened dialog has its text selected, and so has each replacement: the
// next key typed takes its place.
INSTANTIATE_TEST_SUITE_P(
    Edits, FrmFontEditTest,
    testing::Values(EditCase{"OneThenTwo", 9, {{"1", "1"}, {"2", "12"}}},
                    EditCase{"OneThenEight", 9, {{"1", "1"}, {"8", "18"}}},
                    EditCase{"OneThenNine", 9, {{"1", "1"}, {"9", "9"}}},
                    EditCase{"Zero", 9, {{"0", "9"}, {"8", "8"}}},
                    EditCase{"Letter", 11, {{"a", "11"}}},
                    EditCase{"SpaceBeforeNine", 9, {{" ", "9"}, {"9", "9"}}},
                    EditCase{"DeletingEverything", 9, {{"BS", "9"}}},
                    EditCase{"PastedLeadingZero", 9, {{"PASTE", "9"}}},
                    EditCase{"StoredSizeOutsideTheRange", 20, {{"x", "20"}, {"3", "3"}}}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// --- OK, Cancel and the close box ---

struct OkCase {
  const char* name;
  int calendarShown;
  std::string typed;  // empty: the field as opened
  int pick;           // index in the list to pick instead, or -1
  int labelSize;      // afterwards
  bool message;
};

class FrmFontOkTest : public FrmFontTest, public testing::WithParamInterface<OkCase> {};

TEST_P(FrmFontOkTest, SetsTheSizeAndAsksOnceToReopenAnOpenCalendar) {
  const OkCase& c = GetParam();
  // The flag alone stands for an open calendar; no calendar window is needed.
  Mdl1::State().CldShown = static_cast<std::uint8_t>(c.calendarShown);
  Frm_Font dialog(nullptr);
  dialog.Form_Load();
  if (!c.typed.empty()) Type(dialog, c.typed);
  if (c.pick >= 0) Field(dialog)->setCurrentIndex(c.pick);
  // A mouse click also tests that the button is connected to its handler, which a direct call
  // would skip.
  QTest::mouseClick(dialog.findChild<QPushButton*>("FontCom1"), Qt::LeftButton);

  EXPECT_EQ(Mdl1::State().Settings.LabelFontSize, c.labelSize);
  // Comparing the whole list also catches a message shown twice.
  EXPECT_EQ(messages_.Texts(), c.message ? QStringList{kReopenCalendar} : QStringList{});
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The message needs both an open calendar and a size that really changes: 9 to 12 asks, 9 typed
// over 9 does not, and 9 to 18 with the calendar closed does not. Index 6 picks 14, as the list
// starts at 8. A 3 is not in the list but can be typed.
INSTANTIATE_TEST_SUITE_P(Answers, FrmFontOkTest,
                         testing::Values(OkCase{"ThreeBelowTheList", 0, "3", -1, 3, false},
                                         OkCase{"Eighteen", 0, "18", -1, 18, false},
                                         OkCase{"ChangedWithCalendarOpen", 1, "12", -1, 12, true},
                                         OkCase{"PickedWithCalendarOpen", 1, "", 6, 14, true},
                                         OkCase{"SameWithCalendarOpen", 1, "9", -1, 9, false},
                                         OkCase{"UntouchedWithCalendarOpen", 1, "", -1, 9, false}),
                         [](const testing::TestParamInfo<OkCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FrmFontTest, EnterInTheFieldIsOkAndEscapeIsCancel) {
  for (const auto& [key, size] : {std::pair(Qt::Key_Return, 12), std::pair(Qt::Key_Escape, 9)}) {
    // The pass with Return leaves 12 behind, so the size is put back before Escape is tried.
    Mdl1::State().Settings.LabelFontSize = 9;
    Frm_Font dialog(nullptr);
    dialog.Form_Load();
    dialog.show();  // the default button answers Enter only when shown
    Type(dialog, "12");
    QTest::keyClick(Field(dialog)->lineEdit(), key);
    EXPECT_EQ(dialog.result(), key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(Mdl1::State().Settings.LabelFontSize, size);
  }
}

TEST_F(FrmFontTest, CancelAndTheCloseBoxChangeNothing) {
  // With the calendar open and a new size typed, a Cancel that took the path of OK would show up
  // as a message as well as a changed size.
  Mdl1::State().CldShown = 1;
  for (const bool closeBox : {false, true}) {
    Frm_Font dialog(nullptr);
    dialog.Form_Load();
    Type(dialog, "12");
    if (closeBox)
      dialog.close();
    else
      QTest::mouseClick(dialog.findChild<QPushButton*>("FontCom2"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << closeBox;
    EXPECT_EQ(Mdl1::State().Settings.LabelFontSize, 9) << closeBox;
  }
  EXPECT_TRUE(messages_.Texts().isEmpty());
}

TEST_F(FrmFontTest, TheMenuItemOpensTheDialogAndAPresetAnswerReturns) {
  Frm_Base base;
  for (const auto answer :
       {Frm_Font::Answer::Ok, Frm_Font::Answer::Cancel, Frm_Font::Answer::CloseBox}) {
    // Without a preset answer the menu item would open the dialog and wait for a user.
    NextAnswer<Frm_Font::Answer>::Preset(answer);
    base.MnuFontLbl_Click();
    // Nothing is left to take, which shows that the menu item really opened this dialog and used
    // the answer up.
    EXPECT_FALSE(NextAnswer<Frm_Font::Answer>::Take().has_value());
    EXPECT_EQ(Mdl1::State().Settings.LabelFontSize, 9);
  }
}

TEST_F(FrmFontTest, TheNextConfirmationDialogUsesTheNewSizeInAWindowOfTheSameSize) {
  Frm_Base base;
  // Builds a fresh confirmation dialog on each call and destroys it on return, so the second call
  // cannot report fonts chosen before the size changed.
  const auto drawDel = [&base] {
    Frm_Del del(base, nullptr);
    del.Form_Load();
    return std::pair(ClientTwips(&del), del.findChild<QLabel*>("DelLbl1Up")->font().pointSize());
  };
  const auto [clientBefore, pointsBefore] = drawDel();
  EXPECT_EQ(pointsBefore, 9);

  Frm_Font dialog(&base);
  dialog.Form_Load();
  Type(dialog, "14");
  dialog.FontCom1_Click();

  const auto [clientAfter, pointsAfter] = drawDel();
  EXPECT_EQ(pointsAfter, 14);
  // Unlike the label size dialog, the confirmation dialog keeps its client size when its labels
  // grow from 9 to 14.
  EXPECT_EQ(clientAfter, clientBefore);
}

}  // namespace
