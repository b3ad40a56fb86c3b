#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "calendar/calendar_pictures.h"
#include "calendar/cld_layout.h"
#include "calendar/frm_cld_fixture.h"
#include "commands/select_range.h"
#include "core/mdl1.h"
#include "dialogs/line_element.h"
#include "dialogs/secondary_look.h"
#include "main_window/main_menus.h"
#include "main_window/picture_button/main_pictures.h"
#include "main_window/picture_button/picture_button.h"

namespace {

// Text of one day cell, empty where no day falls. The child is used unchecked, so cell must be an
// index the calendar has.
QString Day(Frm_Cld& c, int cell) {
  return c.findChild<QLabel*>(QStringLiteral("LblDay%1").arg(cell))->text();
}

// Tells whether a format is chosen by comparing pixels: the picture named Opt_Up is the one an
// option shows while ticked. The control is used unchecked, so format must be 1, 2 or 3.
bool Ticked(Frm_Cld& c, int format) {
  const auto* tick = c.findChild<OptionPicture*>(QStringLiteral("CldOpt%1").arg(format));
  return tick->Picture().toImage() == MainPicture(QStringLiteral("Opt_Up")).toImage();
}

TEST_F(FrmCldTest, TheMenuItemOpensTodaysMonthWithEveryControl) {
  Frm_Base& w = Start();
  w.show();
  EXPECT_EQ(Cld(w), nullptr);
  w.Menus().MnuTxtCld->trigger();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  EXPECT_TRUE(c->isWindow());
  EXPECT_EQ(Mdl1::State().CldShown, 1);
  // No settings file: CldFormat 0 ticks format 1 and becomes 1.
  EXPECT_EQ(Mdl1::State().Settings.CldFormat, 1);
  EXPECT_TRUE(Ticked(*c, 1));
  EXPECT_FALSE(Ticked(*c, 2));
  EXPECT_FALSE(Ticked(*c, 3));
  EXPECT_EQ(c->windowTitle(), QStringLiteral("1997年 7月"));
  EXPECT_EQ(Day(*c, 1), QString());
  EXPECT_EQ(Day(*c, 2), QStringLiteral("1"));
  EXPECT_EQ(Day(*c, 32), QStringLiteral("31"));
  EXPECT_EQ(Day(*c, 33), QString());

  const char16_t* const weekdays[7] = {u"SUN", u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT"};
  for (int k = 0; k < 7; ++k) {
    // Only the dark copy of a word carries the colour that marks Sunday; the light one is the same
    // grey in all seven columns.
    auto* light = Control<QLabel>(*c, QStringLiteral("LblWeek%1").arg(k));
    auto* dark = Control<QLabel>(*c, QStringLiteral("LblWeekUp%1").arg(k));
    EXPECT_EQ(dark->text(), QString::fromUtf16(weekdays[k]));
    EXPECT_EQ(light->palette().color(QPalette::WindowText), QColor(224, 224, 224));
    EXPECT_EQ(dark->palette().color(QPalette::WindowText),
              k == 0 ? QColor(192, 0, 0) : QColor(Qt::black));
    EXPECT_EQ(dark->pos(), light->pos() - QPoint(1, 1));  // 12 twips up and left, in pixels
  }
  for (int i = 0; i < calendar::kDayCells; ++i) {
    auto* cell = Control<QLabel>(*c, QStringLiteral("LblDay%1").arg(i));
    EXPECT_EQ(cell->palette().color(QPalette::Window), QColor(Qt::white));
    // Cells run row by row from Sunday, so multiples of 7 form the Sunday column, red whether or
    // not a cell holds a day.
    if (i % 7 == 0) {
      EXPECT_EQ(cell->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    }
  }
  const std::pair<const char*, const char16_t*> tips[4] = {
      {"CldCom1", u"先月"}, {"CldCom2", u"来月"}, {"CldPrev", u"昨年"}, {"CldNext", u"来年"}};
  for (const auto& [name, tip] : tips)
    EXPECT_EQ(Control<PictureButton>(*c, QString::fromLatin1(name))->toolTip(),
              QString::fromUtf16(tip));
  // The lookup is the whole check here: Control fails the test when no child has the name.
  for (const char* name : {"LblBase1", "LblBase2", "CldOpt1_Font", "CldOpt2_Font", "CldOpt3_Font",
                           "Lin1", "Lin2", "Lin3", "Lin4", "Base"})
    Control(*c, QString::fromLatin1(name));
  EXPECT_FALSE(Control(*c, QStringLiteral("LblBase1"))->isVisible());
}

struct DayClickCase {
  const char* name;
  int format;
  int page;        // index of the current page
  QString before;  // the page's text
  int anchor;      // the selection before the click
  int position;
  QString after;
};

class FrmCldDayClickTest : public FrmCldTest, public testing::WithParamInterface<DayClickCase> {};

TEST_P(FrmCldDayClickTest, TypesTheDateIntoTheCurrentPage) {
  const DayClickCase& p = GetParam();
  core::SettingsRecord r;
  r.CldFormat = p.format;
  // The format comes from the settings file read at the start, so the first click already uses it
  // without an option being pressed.
  Frm_Base& w = StartWith(r);
  w.show();
  w.ShowPage(p.page);
  commands_test::SetTextAndSelect(*w.Txt(p.page), p.before, p.anchor, p.position);
  w.MnuTxtCld_Click();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  QTest::mouseClick(c->findChild<QLabel*>(QStringLiteral("LblDay7")), Qt::LeftButton);
  EXPECT_EQ(w.Txt(p.page)->toPlainText(), p.after);
  // In Format2ReplacesTheSelection, "a--b" has 4 characters and the selection ends at 3, so 1
  // character stays behind it. The new text "a1997/7/6b" has 10, which puts the caret at 10 - (4 -
  // 3) = 9, just before the b.
  QTextCursor cursor = w.Txt(p.page)->textCursor();
  EXPECT_FALSE(cursor.hasSelection());
  // The caret stands behind the date.
  EXPECT_EQ(cursor.position(), p.after.size() - (p.before.size() - std::max(p.anchor, p.position)));
  // The calendar stays open on its month; one undo takes the date back out.
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(c->DispMonth(), 7);
  // A selection that the date replaced has to come back in the same single step, so removing the
  // old text and inserting the date must form one edit.
  w.Txt(p.page)->undo();
  EXPECT_EQ(w.Txt(p.page)->toPlainText(), p.before);
}

// Cell 7 of July 1997 is Sunday the 6th.
INSTANTIATE_TEST_SUITE_P(
    Formats, FrmCldDayClickTest,
    testing::Values(DayClickCase{"Format1AtTheCaret", 1, 0, QStringLiteral("ab"), 1, 1,
                                 QStringLiteral("a1997年7月6日b")},
                    DayClickCase{"Format2ReplacesTheSelection", 2, 0, QStringLiteral("a--b"), 1, 3,
                                 QStringLiteral("a1997/7/6b")},
                    DayClickCase{"Format3IntoPage3", 3, 2, QString(), 0, 0,
                                 QStringLiteral("6/7/1997")}),
    [](const testing::TestParamInfo<DayClickCase>& info) { return std::string(info.param.name); });

// Clicks on day cell 7 (Sunday the 6th): 'c' a click; 'd' a double-click,
// the events a double-click brings (press, release, press, double-click,
// release); one after another further apart than the double-click time.
struct ClickRunCase {
  const char* name;
  const char* clicks;
  int dates;  // dates typed
};

class FrmCldClickRunTest : public FrmCldTest, public testing::WithParamInterface<ClickRunCase> {};

TEST_P(FrmCldClickRunTest, TypesOneDatePerClickAndNoneForTheSecondOfADoubleClick) {
  const ClickRunCase& p = GetParam();
  Frm_Base& w = Start();
  w.show();
  w.MnuTxtCld_Click();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  auto* cell = c->findChild<QLabel*>(QStringLiteral("LblDay7"));
  for (const char* k = p.clicks; *k != '\0'; ++k) {
    QTest::mouseClick(cell, Qt::LeftButton);
    // The click just sent supplies the first press and release of the double-click; only the
    // second press, the double-click event and the last release are added.
    if (*k == 'd') {
      QTest::mousePress(cell, Qt::LeftButton);
      QTest::mouseDClick(cell, Qt::LeftButton);
      QTest::mouseRelease(cell, Qt::LeftButton);
    }
  }
  EXPECT_EQ(w.Txt(0)->toPlainText(), QStringLiteral("1997年7月6日").repeated(p.dates));
}

INSTANTIATE_TEST_SUITE_P(Runs, FrmCldClickRunTest,
                         testing::Values(ClickRunCase{"OneClick", "c", 1},
                                         ClickRunCase{"DoubleClick", "d", 1},
                                         ClickRunCase{"TwoSeparateClicks", "cc", 2},
                                         ClickRunCase{"DoubleClickThenAClick", "dc", 2},
                                         ClickRunCase{"TwoDoubleClicks", "dd", 2}),
                         [](const testing::TestParamInfo<ClickRunCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(FrmCldTest, EmptyCellsAndOtherButtonsTypeNothing) {
  Frm_Base& w = Start();
  w.show();
  w.MnuTxtCld_Click();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  // setPlainText clears the undo history, so an undo step at the end could come only from a click,
  // even one that left the text looking the same.
  w.Txt(0)->setPlainText(QStringLiteral("memo"));
  // July 1997 fills cells 2 to 32, so cells 0 and 36 are empty, one before the month and one after
  // it.
  QTest::mouseClick(c->findChild<QLabel*>(QStringLiteral("LblDay0")), Qt::LeftButton);
  QTest::mouseClick(c->findChild<QLabel*>(QStringLiteral("LblDay36")), Qt::LeftButton);
  QTest::mouseClick(c->findChild<QLabel*>(QStringLiteral("LblDay7")), Qt::RightButton);
  EXPECT_EQ(w.Txt(0)->toPlainText(), QStringLiteral("memo"));
  EXPECT_FALSE(w.Txt(0)->document()->isUndoAvailable());
}

TEST_F(FrmCldTest, AnyButtonPressedOnAFormatPictureChangesTheTitleAtOnce) {
  Frm_Base& w = Start();
  w.show();
  w.MnuTxtCld_Click();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  // A press with no release: unlike the navigation buttons, the options act as soon as a button
  // goes down.
  QTest::mousePress(Control(*c, QStringLiteral("CldOpt2")), Qt::RightButton);
  EXPECT_EQ(Mdl1::State().Settings.CldFormat, 2);
  EXPECT_EQ(c->windowTitle(), QStringLiteral("1997/7"));
  EXPECT_TRUE(Ticked(*c, 2));
  EXPECT_FALSE(Ticked(*c, 1));
  QTest::mousePress(Control(*c, QStringLiteral("CldOpt3_Font")), Qt::MiddleButton);
  EXPECT_EQ(c->windowTitle(), QStringLiteral("7/1997"));
  EXPECT_TRUE(Ticked(*c, 3));
  EXPECT_FALSE(Ticked(*c, 2));
  QTest::mousePress(Control(*c, QStringLiteral("CldOpt1")), Qt::LeftButton);
  EXPECT_EQ(c->windowTitle(), QStringLiteral("1997年 7月"));
  EXPECT_EQ(Day(*c, 2), QStringLiteral("1"));  // the grid stays
}

TEST_F(FrmCldTest, NavigationButtonsStepOnALeftClickOnly) {
  Frm_Base& w = Start();
  w.show();
  w.MnuTxtCld_Click();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  auto* next = Control<PictureButton>(*c, QStringLiteral("CldCom2"));
  const QPoint inside(5, 5);
  const QPoint outside(next->width() + 10, 5);

  QTest::mouseClick(next, Qt::RightButton, {}, inside);
  EXPECT_EQ(c->windowTitle(), QStringLiteral("1997年 7月"));
  // Pressed, dragged off and released outside: nothing.
  QTest::mousePress(next, Qt::LeftButton, {}, inside);
  EXPECT_TRUE(next->IsDown());
  // The move is built by hand so that it carries the held left button in its button state; a move
  // has no button of its own, hence NoButton before it.
  QMouseEvent drag(QEvent::MouseMove, QPointF(outside), next->mapToGlobal(QPointF(outside)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(next, &drag);
  EXPECT_FALSE(next->IsDown());
  QTest::mouseRelease(next, Qt::LeftButton, {}, outside);
  EXPECT_EQ(c->windowTitle(), QStringLiteral("1997年 7月"));

  // August 1997 has 31 days from cell 5, September 30 from cell 1: no day of
  // the longer month is left behind.
  QTest::mouseClick(next, Qt::LeftButton, {}, inside);
  EXPECT_EQ(Day(*c, 35), QStringLiteral("31"));
  QTest::mouseClick(next, Qt::LeftButton, {}, inside);
  EXPECT_EQ(c->windowTitle(), QStringLiteral("1997年 9月"));
  EXPECT_EQ(Day(*c, 30), QStringLiteral("30"));
  EXPECT_EQ(Day(*c, 31), QString());
  EXPECT_EQ(Day(*c, 35), QString());
  EXPECT_FALSE(next->IsDown());

  // From September 1997 the year buttons go to 1996 and back, and CldCom1 then takes one month
  // off, giving August 1997. The title is read once for the last two clicks, since it is right
  // only if both stepped.
  QTest::mouseClick(Control(*c, QStringLiteral("CldPrev")), Qt::LeftButton, {}, inside);
  EXPECT_EQ(c->windowTitle(), QStringLiteral("1996年 9月"));
  QTest::mouseClick(Control(*c, QStringLiteral("CldNext")), Qt::LeftButton, {}, inside);
  QTest::mouseClick(Control(*c, QStringLiteral("CldCom1")), Qt::LeftButton, {}, inside);
  EXPECT_EQ(c->windowTitle(), QStringLiteral("1997年 8月"));
}

TEST_F(FrmCldTest, ReopeningWhileOpenKeepsTheMonthAndAfterACloseShowsToday) {
  Frm_Base& w = Start();
  w.show();
  w.MnuTxtCld_Click();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  c->Navigate(calendar::CalendarStep::NextYear);
  w.MnuTxtCld_Click();
  EXPECT_EQ(Cld(w), c);
  EXPECT_EQ(w.findChildren<Frm_Cld*>().size(), 1);
  EXPECT_EQ(c->DispYear(), 1998);

  // Minimising and restoring the main window takes the same window down and
  // brings it back.
  w.showMinimized();
  QCoreApplication::processEvents();
  EXPECT_TRUE(c->isMinimized());
  EXPECT_EQ(Mdl1::State().CldShown, 1);
  w.showNormal();
  EXPECT_EQ(Cld(w), c);
  EXPECT_TRUE(c->isVisible());
  EXPECT_FALSE(c->isMinimized());
  EXPECT_EQ(c->DispYear(), 1998);

  // Minimised on its own (a window manager may offer it), it comes back at
  // once: it is hidden only with the main window.
  c->showMinimized();
  QCoreApplication::processEvents();
  EXPECT_FALSE(c->isMinimized());
  EXPECT_TRUE(c->isVisible());

  // Losing activation and closing both record the outer top-left corner.
  c->move(30, 40);
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(c, &deactivate);
  EXPECT_EQ(Mdl1::State().Settings.CldLeft, 450);
  EXPECT_EQ(Mdl1::State().Settings.CldTop, 600);
  c->move(20, 10);
  c->close();
  EXPECT_EQ(Mdl1::State().CldShown, 0);
  EXPECT_EQ(Mdl1::State().Settings.CldLeft, 300);
  EXPECT_EQ(Mdl1::State().Settings.CldTop, 150);
  EXPECT_EQ(Cld(w), nullptr);

  w.MnuTxtCld_Click();
  Frm_Cld* again = Cld(w);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->DispYear(), 1997);
  EXPECT_EQ(again->frameGeometry().topLeft(), QPoint(20, 10));
  EXPECT_EQ(Mdl1::State().CldShown, 1);
}

TEST_F(FrmCldTest, APlacePassedBeforeTheFrameIsKnownIsNotRecorded) {
  core::SettingsRecord r;
  r.CldLeft = 70000;
  r.CldTop = -1;
  Frm_Base& w = StartWith(r);
  w.show();
  // Placed before it shows, where no frame is known yet: it is placed again
  // once the window manager tells the frame, by the place it was given.
  auto* c = new Frm_Cld(w);
  c->Form_Load();
  EXPECT_FALSE(c->TopLeftTwips().has_value());
  // Moved by the window manager on its way and losing the focus, or closed,
  // meanwhile: the record keeps the place it was given.
  c->move(30, 40);
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(c, &deactivate);
  EXPECT_EQ(Mdl1::State().Settings.CldLeft, 70000);
  EXPECT_EQ(Mdl1::State().Settings.CldTop, -1);
  c->move(20, 10);
  c->close();
  EXPECT_EQ(Mdl1::State().Settings.CldLeft, 70000);
  EXPECT_EQ(Mdl1::State().Settings.CldTop, -1);
}

struct PlaceCase {
  const char* name;
  int left;
  int top;
  bool centredLeft;
  bool centredTop;
};

class FrmCldPlaceTest : public FrmCldTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(FrmCldPlaceTest, StandsAtTheStoredEdgesOrCentred) {
  const PlaceCase& p = GetParam();
  core::SettingsRecord r;
  r.CldLeft = p.left;
  r.CldTop = p.top;
  Frm_Base& w = StartWith(r);
  w.show();
  w.MnuTxtCld_Click();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  // The 12000 x 9000 twips screen is 800 x 600 pixels.
  const QRect outer = c->frameGeometry();
  // A kept edge is the stored value over 15, such as 1500 twips at pixel 100. Centring counts the
  // window with its frame, which is why the outer rectangle is measured.
  EXPECT_EQ(outer.left(), p.centredLeft ? (800 - outer.width()) / 2 : p.left / 15);
  EXPECT_EQ(outer.top(), p.centredTop ? (600 - outer.height()) / 2 : p.top / 15);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, FrmCldPlaceTest,
    testing::Values(PlaceCase{"LeftMinusOne", -1, 1500, true, false},
                    PlaceCase{"Left70000", 70000, 1500, true, false},
                    PlaceCase{"ZeroIsTheScreenEdge", 0, 0, false, false},
                    PlaceCase{"Top65501", 3000, 65501, false, true},
                    // Within 0..65500 but off the screen: centred on both axes.
                    PlaceCase{"OffTheScreen", 60000, 1500, true, true}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST_F(FrmCldTest, TheWindowFollowsTheGridAtAnyLabelSize) {
  for (const int size : {9, 14, 1, -3}) {
    core::SettingsRecord r;
    r.LabelFontSize = static_cast<std::int16_t>(size);
    Frm_Base& w = StartWith(r);
    w.show();
    w.MnuTxtCld_Click();
    Frm_Cld* c = Cld(w);
    ASSERT_NE(c, nullptr);
    // The headings and LblBase2 are one point smaller, never below one point.
    const int headings = std::max(size - 1, 1);
    EXPECT_EQ(Control(*c, QStringLiteral("LblBase2"))->font().pointSize(), headings) << size;
    EXPECT_EQ(Control(*c, QStringLiteral("LblWeekUp0"))->font().pointSize(), headings) << size;
    EXPECT_EQ(Control(*c, QStringLiteral("LblWeek6"))->font().pointSize(), headings) << size;
    // QFont takes only point sizes above zero, so at -3 the day cells have no given size to
    // compare.
    if (size >= 1) {
      EXPECT_EQ(Control(*c, QStringLiteral("LblDay0"))->font().pointSize(), size) << size;
    }
    // The client area ends 72 twips (about 5 pixels) below cell 35 and right
    // of CldCom2, wherever the option column ends.
    const QWidget* cell35 = Control(*c, QStringLiteral("LblDay35"));
    const QWidget* com2 = Control(*c, QStringLiteral("CldCom2"));
    // QRect's bottom() and right() name the last pixel inside, so 1 is added to get the edge. The
    // margin of 72 twips is 4.8 pixels, hence 5 with one pixel allowed for rounding.
    EXPECT_NEAR(c->height(), cell35->geometry().bottom() + 1 + 5, 1) << size;
    EXPECT_NEAR(c->width(), com2->geometry().right() + 1 + 5, 1) << size;
    EXPECT_EQ(c->minimumSize(), c->maximumSize());  // fixed size
    // One-point rows make the grid shorter than the option column; the window still follows the
    // grid and cuts off the third option.
    if (size == 1) {
      EXPECT_GT(Control(*c, QStringLiteral("CldOpt3"))->geometry().bottom(), c->height()) << size;
    }
    // The next size starts a new window, so this one and the state it changed have to go within
    // the loop, the window first.
    window_.reset();
    Mdl1::Reset();
  }
}

}  // namespace

namespace {

// The day cell drawn on a device of the given pixel ratio: its border is one
// device pixel wide on all four sides, with white inside it.
class DayCellBorderTest : public testing::TestWithParam<double> {};

TEST_P(DayCellBorderTest, IsOneDevicePixelOnEverySide) {
  const double ratio = GetParam();
  QWidget parent;
  DayCell cell(&parent, 3);
  // No digits, which might colour pixels that are tested as white.
  cell.setText(QString());
  cell.resize(20, 14);
  const int w = qRound(20 * ratio);
  const int h = qRound(14 * ratio);
  QImage image(w, h, QImage::Format_RGB32);
  // With the ratio set, the cell's 20 x 14 logical pixels cover the whole image: at 1.5 that is 30
  // x 21 device pixels.
  image.setDevicePixelRatio(ratio);
  // Red is neither of the colours checked, so a pixel the cell leaves unpainted fails.
  image.fill(Qt::red);
  cell.render(&image);
  // Exact matches, so a border blended over two pixels at a fractional ratio fails as grey.
  const auto black = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); };
  const auto white = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::white); };
  for (int x = 0; x < w; ++x) {
    EXPECT_TRUE(black(x, 0) && black(x, h - 1)) << "column " << x;
    if (x > 0 && x < w - 1) {
      EXPECT_TRUE(white(x, 1) && white(x, h - 2)) << "column " << x;
    }
  }
  for (int y = 0; y < h; ++y) {
    EXPECT_TRUE(black(0, y) && black(w - 1, y)) << "row " << y;
    if (y > 0 && y < h - 1) {
      EXPECT_TRUE(white(1, y) && white(w - 2, y)) << "row " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, DayCellBorderTest, testing::Values(1.0, 1.5, 2.0));

}  // namespace

namespace {

// "SUN" in the calendar's heading face at `points`, measured on its own.
core::TwipSize MeasuredWord(int points) {
  // Without a parent the label takes no font from a window. adjustSize fits it to the word, and
  // the result is in twips, as CldMeasures needs it.
  QLabel word(QStringLiteral("SUN"));
  QFont font = word.font();
  font.setFamily(QString::fromUtf16(u"ＭＳ ゴシック"));
  font.setPointSize(points);
  word.setFont(font);
  word.adjustSize();
  return SizeTwips(&word);
}

// The shown controls against the layout of the sizes measured here: the
// word at the day size and at the heading size, the pictures as they stand.
// A measurement taken at the wrong size or put in the wrong place moves them.
class FrmCldMeasuredLayoutTest : public FrmCldTest, public testing::WithParamInterface<int> {};

TEST_P(FrmCldMeasuredLayoutTest, ControlsStandWhereTheLayoutOfTheMeasuredSizesPutsThem) {
  core::SettingsRecord r;
  r.LabelFontSize = static_cast<std::int16_t>(GetParam());
  Frm_Base& w = StartWith(r);
  w.show();
  w.MnuTxtCld_Click();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  // Label size 9 gives days at 9 and headings at 8 points; 14 gives 14 and 13.
  const CldFontSizes sizes = CalendarFontSizes(GetParam());
  CldMeasures m;
  m.large = MeasuredWord(sizes.days);
  m.small = MeasuredWord(sizes.headings);
  // The pictures are measured in the window itself, since this test is about where they stand, not
  // how large they are.
  m.button = SizeTwips(Control(*c, QStringLiteral("CldCom1")));
  m.tick = SizeTwips(Control(*c, QStringLiteral("CldOpt1")));
  m.caption = SizeTwips(Control(*c, QStringLiteral("CldOpt1_Font")));
  // Unlike sizes: a swap of the two words' widths or heights shows.
  ASSERT_NE(m.large.width, m.small.width);
  ASSERT_NE(m.large.height, m.small.height);
  // The layout crosses the two words: a day cell takes the small word's width and the large word's
  // height, a heading the reverse. Each measurement therefore shows in the geometry compared
  // below.
  const CldLayout l = LayoutCalendar(m);
  for (int i = 0; i < calendar::kDayCells; ++i) {
    auto* cell = Control<QLabel>(*c, QStringLiteral("LblDay%1").arg(i));
    EXPECT_EQ(cell->geometry(), PixelRect(l.days[static_cast<std::size_t>(i)])) << i;
    EXPECT_TRUE(cell->alignment() & Qt::AlignRight) << i;
  }
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(Control(*c, QStringLiteral("LblWeekUp%1").arg(k))->geometry(),
              PixelRect(l.headings[static_cast<std::size_t>(k)].up))
        << k;
  EXPECT_EQ(Control(*c, QStringLiteral("CldNext"))->pos(), PixelRect(l.next).topLeft());
  EXPECT_EQ(Control(*c, QStringLiteral("CldOpt3_Font"))->pos(), PixelRect(l.captions[2]).topLeft());
  EXPECT_EQ(c->size(), PixelRect({0, 0, l.client.width, l.client.height}).size());
}

INSTANTIATE_TEST_SUITE_P(LabelSizes, FrmCldMeasuredLayoutTest, testing::Values(9, 14));

}  // namespace
