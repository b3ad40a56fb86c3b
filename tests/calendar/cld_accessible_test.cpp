/*
 * Drives the calendar window through Qt's accessibility interfaces, as a screen reader would,
 * rather than by mouse events. Each test opens the calendar in a chosen date format, finds
 * controls by object name and checks the role, name, description or state they report. Presses go
 * through the action interface, and their effect is read back from the page text, the window
 * title, the settings or the controls. The expected dates rest on the fixture's clock, which must
 * be set before the calendar opens.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>

#include "calendar/calendar_pictures.h"
#include "calendar/frm_cld_fixture.h"
#include "main_window/picture_button/picture_button.h"

namespace {

// The interface belongs to Qt's accessibility cache, so callers must not delete it.
QAccessibleInterface* Face(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  EXPECT_NE(face, nullptr);
  return face;
}

// A failed ASSERT returns from this helper only; the calling test carries on without the press.
void Press(QAccessibleInterface* face) {
  ASSERT_NE(face->actionInterface(), nullptr);
  ASSERT_TRUE(
      face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class CldAccessibleTest : public FrmCldTest {
 protected:
  // The format travels through the settings file, which StartWith writes before the main window
  // starts, so the calendar opens with it already chosen.
  Frm_Cld& Open(int format) {
    core::SettingsRecord r;
    r.CldFormat = format;
    Frm_Base& w = StartWith(r);
    w.show();
    w.MnuTxtCld_Click();
    Frm_Cld* c = Cld(w);
    EXPECT_NE(c, nullptr);
    return *c;
  }
  QAccessibleInterface* Cell(Frm_Cld& c, int index) {
    return Face(Control(c, QStringLiteral("LblDay%1").arg(index)));
  }
};

// July 1997: the 1st is a Tuesday (cell 2); the clock stands at the 5th.
struct CellCase {
  int cell;
  QAccessible::Role role;
  const char* name;         // UTF-8
  const char* description;  // UTF-8
};

class CldCellTest : public CldAccessibleTest, public testing::WithParamInterface<CellCase> {};

TEST_P(CldCellTest, IsReadAsItsFullDate) {
  // Format 2 would type 1997/7/1, yet the names expected are in the long form: what is read aloud
  // does not depend on the format.
  Frm_Cld& c = Open(2);
  QAccessibleInterface* cell = Cell(c, GetParam().cell);
  EXPECT_EQ(cell->role(), GetParam().role);
  EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(GetParam().name));
  EXPECT_EQ(cell->text(QAccessible::Description), QString::fromUtf8(GetParam().description));
  const bool button = GetParam().role == QAccessible::Button;
  // An empty cell still has an action interface, but one that lists no actions.
  EXPECT_EQ(cell->actionInterface()->actionNames().isEmpty(), !button);
}

// Day d is in cell d + 1, so the 31st fills cell 32 and cell 33 is the first empty one after it.
INSTANTIATE_TEST_SUITE_P(July1997, CldCellTest,
                         testing::Values(CellCase{0, QAccessible::StaticText, "", ""},
                                         CellCase{2, QAccessible::Button, "1997年7月1日", ""},
                                         CellCase{6, QAccessible::Button, "1997年7月5日", "今日"},
                                         CellCase{32, QAccessible::Button, "1997年7月31日", ""},
                                         CellCase{33, QAccessible::StaticText, "", ""}));

TEST_F(CldAccessibleTest, APressInsertsTheDateOncePerPressAndAnEmptyCellNothing) {
  Frm_Cld& c = Open(2);
  PageBox* page = c.parentWidget()->findChild<PageBox*>(QStringLiteral("Txt0"));
  ASSERT_NE(page, nullptr);
  Press(Cell(c, 7));
  EXPECT_EQ(page->toPlainText(), QStringLiteral("1997/7/6"));
  // The caret stands behind the first date, so the second lands directly after it. Unlike the
  // second click of a double-click, a repeated press counts.
  Press(Cell(c, 7));
  EXPECT_EQ(page->toPlainText(), QStringLiteral("1997/7/61997/7/6"));
  // An empty cell offers no press; asked anyway, it types nothing.
  Cell(c, 0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(page->toPlainText(), QStringLiteral("1997/7/61997/7/6"));
}

TEST_F(CldAccessibleTest, TheNamesFollowTheMonthShownAndTodayStaysToday) {
  Frm_Cld& c = Open(1);
  Press(Face(Control<PictureButton>(c, QStringLiteral("CldCom2"))));  // August 1997
  ASSERT_EQ(c.DispMonth(), 8);
  // The 1st of August 1997 is a Friday.
  EXPECT_EQ(Cell(c, 5)->text(QAccessible::Name), QStringLiteral("1997年8月1日"));
  // Cell 9 is 5 August: the same day number as the clock's, but not today.
  EXPECT_EQ(Cell(c, 9)->text(QAccessible::Description), QString());
  // This cell was 1 July's button, so its role must change with the month.
  EXPECT_EQ(Cell(c, 2)->role(), QAccessible::StaticText);
  Press(Face(Control<PictureButton>(c, QStringLiteral("CldCom1"))));
  EXPECT_EQ(Cell(c, 6)->text(QAccessible::Description), QStringLiteral("今日"));
}

TEST_F(CldAccessibleTest, TheFormatsAreRadioButtonsThatAPressChooses) {
  Frm_Cld& c = Open(1);
  const auto tick = [&c](int n) { return Face(Control(c, QStringLiteral("CldOpt%1").arg(n))); };
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(tick(n)->role(), QAccessible::RadioButton);
    EXPECT_EQ(tick(n)->text(QAccessible::Name), QStringLiteral("Style(%1)").arg(n));
    EXPECT_EQ(tick(n)->state().checked, n == 1) << n;
  }
  Press(tick(3));
  EXPECT_EQ(Mdl1::State().Settings.CldFormat, 3);
  EXPECT_EQ(c.windowTitle(), QStringLiteral("7/1997"));
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(tick(n)->state().checked, n == 3) << n;
  // The date typed must follow the format just pressed, day first.
  Press(Cell(c, 7));
  EXPECT_EQ(c.parentWidget()->findChild<PageBox*>(QStringLiteral("Txt0"))->toPlainText(),
            QStringLiteral("6/7/1997"));
}

TEST_F(CldAccessibleTest, IsAFrameThatListsNoMeasuringLabelOrCaptionPicture) {
  Frm_Cld& c = Open(1);
  QAccessibleInterface* window = Face(&c);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), c.windowTitle());
  QStringList listed;
  for (int i = 0; i < window->childCount(); ++i) listed << window->child(i)->object()->objectName();
  // LblWeek0 is the light twin of LblWeekUp0 with the same text; listing both would read each
  // heading twice.
  for (const char* name : {"LblBase1", "LblBase2", "CldOpt1_Font", "LblWeek0", "Lin1", "Base"})
    EXPECT_FALSE(listed.contains(QString::fromLatin1(name))) << name;
  for (const char* name : {"LblDay0", "LblWeekUp0", "CldOpt1", "CldCom1"})
    EXPECT_TRUE(listed.contains(QString::fromLatin1(name))) << name;
}

}  // namespace
