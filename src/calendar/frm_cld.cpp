#include "calendar/frm_cld.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <utility>

#include "calendar/calendar_pictures.h"
#include "calendar/cld_layout.h"
#include "commands/insert_text.h"
#include "core/mdl1.h"
#include "dialogs/accessible_tree.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "main_window/picture_button/main_pictures.h"
#include "main_window/picture_button/picture_button.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/frame_extents.h"
#include "platform/twips.h"
#include "platform/wm_watch.h"

namespace {

const char16_t* const kWeekdays[7] = {u"SUN", u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT"};
const char16_t* const kHeadingFace = u"ＭＳ ゴシック";  // headings and measuring labels
// The three date formats as a screen reader describes their choices.
const char16_t* const kFormatPatterns[3] = {u"年月日", u"年/月/日", u"日/月/年"};

struct ButtonInfo {
  const char* name;
  const char* up;
  const char* down;
  const char16_t* tooltip;
  calendar::CalendarStep step;
};
const ButtonInfo kButtons[4] = {
    {"CldCom1", "Cal_LU", "Cal_LD", u"先月", calendar::CalendarStep::PreviousMonth},
    {"CldCom2", "Cal_RU", "Cal_RD", u"来月", calendar::CalendarStep::NextMonth},
    {"CldPrev", "Cal_PU", "Cal_PD", u"昨年", calendar::CalendarStep::PreviousYear},
    {"CldNext", "Cal_NU", "Cal_ND", u"来年", calendar::CalendarStep::NextYear},
};

// How often a window shown again is moved back to where it was hidden.
constexpr int kMaxBackMoves = 3;

// The heading face as the widgets are given it: the stand-in of a face this
// platform lacks, which spares Qt its own search for the face's fallbacks.
QString HeadingFace() { return platform::DrawnFamily(QString::fromUtf16(kHeadingFace)); }

QPixmap Picture(const char* name) { return MainPicture(QString::fromLatin1(name)); }

QLabel* MeasuringLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(QStringLiteral("SUN"), parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setFamily(HeadingFace());
  label->setFont(font);
  label->hide();
  LeaveOutOfAccessibleTree(label);
  return label;
}

void SetPoints(QWidget* widget, int points) {
  QFont font = widget->font();
  font.setPointSize(points);
  widget->setFont(font);
}

// A measuring label takes exactly the size of its text in its font.
core::TwipSize Measured(QLabel* label) {
  label->adjustSize();
  return SizeTwips(label);
}

}  // namespace

Frm_Cld::Frm_Cld(Frm_Base& base)
    // A tool window of the main window: small title bar with a close box only,
    // kept in front of the main window.
    : QWidget(&base,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      main_(base),
      unit_(CreateBase(this)),
      frame_(this) {
  setObjectName(QStringLiteral("Frm_Cld"));
  PresentAccessibleWindow(this, QAccessible::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  ApplySecondaryBackground(this);
  // The window's label face, which the day cells use: its half-width digits
  // keep two-digit days inside cells as wide as "SUN" in the smaller size.
  QFont face = font();
  face.setFamily(HeadingFace());
  setFont(face);
  CreateControls();
  platform::WatchWindowManager(this, [this] { PlaceOnceFramed(); });
}

void Frm_Cld::CreateControls() {
  lblBase1_ = MeasuringLabel(this, QStringLiteral("LblBase1"));
  lblBase2_ = MeasuringLabel(this, QStringLiteral("LblBase2"));
  lblWeek_.reserve(7);
  for (int k = 0; k < 7; ++k) {
    RaisedLabel& pair = lblWeek_.emplace_back(this, QStringLiteral("LblWeek"));
    pair.Twin()->setObjectName(QStringLiteral("LblWeek%1").arg(k));
    pair.Up()->setObjectName(QStringLiteral("LblWeekUp%1").arg(k));
    pair.SetText(QString::fromUtf16(kWeekdays[k]));
    pair.SetFamily(HeadingFace());
  }
  QPalette sunday = lblWeek_[0].Up()->palette();
  sunday.setColor(QPalette::WindowText, QColor(192, 0, 0));
  lblWeek_[0].Up()->setPalette(sunday);

  for (int i = 0; i < calendar::kDayCells; ++i) {
    auto* cell = new DayCell(this, i);
    lblDay_[static_cast<std::size_t>(i)] = cell;
    connect(cell, &DayCell::Clicked, this, [this, i] { lblDay_Click(i); });
  }
  for (std::size_t b = 0; b < buttons_.size(); ++b) {
    const ButtonInfo& info = kButtons[b];
    buttons_[b] = new PictureButton(this, QString::fromLatin1(info.name), Picture(info.up),
                                    Picture(info.down), QString());
    connect(buttons_[b], &PictureButton::Action, this, [this, b] { Navigate(kButtons[b].step); });
  }
  optUp_ = Picture("Opt_Up");
  optDw_ = Picture("Opt_Dw");
  for (int n = 1; n <= 3; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    const QString name = QStringLiteral("CldOpt%1").arg(n);
    ticks_[i] = new OptionPicture(this, name, optDw_);
    captions_[i] = new OptionPicture(this, name + QStringLiteral("_Font"),
                                     MainPicture(name + QStringLiteral("_Font")));
    // The tick box is the choice screen readers see, named as its caption
    // picture reads and described by its format; the picture is left out.
    ticks_[i]->setAccessibleName(QStringLiteral("Style(%1)").arg(n));
    ticks_[i]->setAccessibleDescription(QString::fromUtf16(kFormatPatterns[i]));
    LeaveOutOfAccessibleTree(captions_[i]);
    connect(ticks_[i], &OptionPicture::Pressed, this, [this, n] { CldOpt_MouseDown(n); });
    connect(captions_[i], &OptionPicture::Pressed, this, [this, n] { CldOpt_MouseDown(n); });
  }
}

void Frm_Cld::Form_Load() {
  LayOut();
  for (PictureButton* button : buttons_) button->ShowUp();
  ShowFormat();
  // The frame the window manager will draw, so that the first placing is
  // made with it. Not while the main window has not shown yet (a calendar
  // open at the start): a window manager asked about the calendar before it
  // manages the main window may then stack the main window over it
  // (openbox); the calendar is placed again once its frame is reported.
  if (main_.isVisible()) frameAnswer_ = platform::AskFrameBeforeShow(this);
  const core::SettingsRecord& rec = Mdl1::State().Settings;
  given_ = {rec.CldLeft, rec.CldTop};
  Place();
  core::AppState& st = Mdl1::State();
  st.CldShown = 1;
  const platform::LocalTime today = platform::Now();
  dispYear_ = static_cast<std::int16_t>(today.year);
  dispMonth_ = static_cast<std::int16_t>(today.month);
  DispCalendar(dispYear_, dispMonth_);
  for (std::size_t b = 0; b < buttons_.size(); ++b)
    buttons_[b]->SetToolTipText(QString::fromUtf16(kButtons[b].tooltip));
}

void Frm_Cld::LayOut() {
  const CldFontSizes sizes = CalendarFontSizes(Mdl1::State().Settings.LabelFontSize);
  // Days and LblBase1 take the label size as every secondary window does;
  // the headings and LblBase2 one point less, never below one point.
  ApplyLabelFontSize(this, sizes.days);
  SetPoints(lblBase2_, sizes.headings);
  for (RaisedLabel& pair : lblWeek_) pair.SetPointSize(sizes.headings);

  CldMeasures m;
  m.large = Measured(lblBase1_);
  m.small = Measured(lblBase2_);
  m.button = buttons_[0]->FaceTwips();
  m.tick = SizeTwips(ticks_[0]);
  m.caption = SizeTwips(captions_[0]);
  const CldLayout layout = LayoutCalendar(m);

  for (std::size_t k = 0; k < lblWeek_.size(); ++k) lblWeek_[k].Place(layout.headings[k]);
  for (std::size_t i = 0; i < lblDay_.size(); ++i)
    lblDay_[i]->setGeometry(PixelRect(layout.days[i]));
  const core::TwipRect* places[4] = {&layout.com1, &layout.com2, &layout.prev, &layout.next};
  for (std::size_t b = 0; b < buttons_.size(); ++b)
    buttons_[b]->move(platform::TwipsToPixelsX(places[b]->left),
                      platform::TwipsToPixelsY(places[b]->top));
  for (std::size_t i = 0; i < ticks_.size(); ++i) {
    ticks_[i]->move(PixelRect(layout.ticks[i]).topLeft());
    captions_[i]->move(PixelRect(layout.captions[i]).topLeft());
  }
  SetFixedClientSize(this, layout.client);
  frame_.Draw(layout.frame);
}

void Frm_Cld::ShowFormat() {
  std::int32_t& format = Mdl1::State().Settings.CldFormat;
  if (format < 1 || format > 3) format = 1;
  for (int n = 1; n <= 3; ++n) {
    OptionPicture* tick = ticks_[static_cast<std::size_t>(n - 1)];
    tick->SetPicture(n == format ? optUp_ : optDw_);
    tick->SetTicked(n == format);
  }
}

void Frm_Cld::SetTitle() {
  setWindowTitle(QString::fromStdU16String(
      calendar::CalendarTitle(dispYear_, dispMonth_, Mdl1::State().Settings.CldFormat)));
}

void Frm_Cld::Place() {
  CldPlacementInput in;
  in.storedLeft = given_.x;
  in.storedTop = given_.y;
  // Where the window system has not told the frame, the title bar counts
  // with the style's height.
  const QRectF outer = platform::OuterPixelsF(this);
  in.outer = {platform::PixelsToTwipsX(outer.width()), platform::PixelsToTwipsY(outer.height())};
  const int bar = geometry().top() - outer.top();
  in.titleBarHeight =
      platform::PixelsToTwipsY(bar > 0 ? bar : style()->pixelMetric(QStyle::PM_TitleBarHeight));
  // The fallback centres on the main window's monitor: where it stands, or,
  // before the window manager has placed it, where it was asked to stand.
  const core::TwipRect mainMonitor =
      core::MonitorOf(platform::MonitorsTwips(), main_.NormalOuterTwips()).full;
  in.screen = {mainMonitor.width, mainMonitor.height};
  in.screenOrigin = {mainMonitor.left, mainMonitor.top};
  for (const core::Monitor& m : platform::MonitorsTwips()) {
    in.available.push_back(m.available);
    in.monitors.push_back(m.full);
  }
  const core::TwipPoint at = PlaceCalendar(in);
  // A window's position is that of its frame's top-left corner; at a scale
  // other than 1, on the nearest pixel of the screen.
  platform::MoveFrameTo(this,
                        QPointF(at.x / platform::TwipsPerPixelX(), at.y / platform::TwipsPerPixelY()));
  // Placed again once the window manager has placed it: where the frame was
  // not known, and at a scale other than 1 where a window not yet shown is
  // placed on whole pixels of its own only.
  placeWhenFramed_ = (bar <= 0 && frameAnswer_ == platform::FrameAnswer::Later) ||
                     (devicePixelRatioF() != 1.0 && !platform::ExactOuterPixels(this));
  // A window manager may tell a frame before the window shows that it does
  // not draw (mutter tells a normal window's title bar, not the tool
  // window's smaller one).
  toldFrame_.reset();
  if (!isVisible() && frameAnswer_ == platform::FrameAnswer::Told)
    toldFrame_ = platform::WindowManagerFrame(this);
}

void Frm_Cld::PlaceOnceFramed() {
  BackWhereHidden();
  // Centring and the title bar test need the outer size: once the window
  // system has told the frame, the window is placed again with it.
  if (toldFrame_ && isVisible()) {
    const auto drawn = platform::WindowManagerFrame(this);
    if (drawn && drawn != toldFrame_) placeWhenFramed_ = true;
  }
  if (!placeWhenFramed_ || !isVisible()) return;
  // The frame as the window system tells it at the window manager's report:
  // Qt's own figure can lag behind it, and the first move Qt reports after
  // that may already be the user's drag, which must not be undone.
  if (!platform::FrameKnown(this)) return;
  Place();
  placeWhenFramed_ = false;
}

void Frm_Cld::setVisible(bool visible) {
  // A window manager may put a window it lets go of where its frame stood,
  // whatever its gravity, and map it there again as if that were the client
  // area's place, a title bar higher (mutter): the window is hidden with the
  // main window and shown again where it stood; one the window manager has
  // minimised, where it last stood while shown.
  if (!visible && isVisible()) {
    const auto now = StandsAt();
    hiddenAt_ = now ? now : shownAt_;
    hiddenFrame_ = platform::FrameWindowOf(this);
  }
  if (visible && !isVisible()) {
    backTo_ = std::exchange(hiddenAt_, std::nullopt);
    backMoves_ = 0;
  }
  QWidget::setVisible(visible);
}

std::optional<QPoint> Frm_Cld::StandsAt() const {
  if (!platform::ShownByWindowManager(this)) return std::nullopt;
  const auto now = platform::WmSnapshotOf(this);
  if (!now) return std::nullopt;
  const platform::DeviceRect outer = platform::OuterOf(*now);
  return QPoint(outer.x, outer.y);
}

void Frm_Cld::BackWhereHidden() {
  // Before the window manager has taken the window again, the window system
  // holds where it let go of it, with or without the frame.
  if (!isVisible()) return;
  // Read first: a place read after it is no older than the frame. Where the
  // window stood in a frame when it was hidden, only a place read in a new
  // one is where the window manager has put it again (mutter tells the old
  // place for a moment, in the old frame and then on the root window).
  const std::uint32_t frame = backTo_ ? platform::FrameWindowOf(this) : 0;
  const auto now = StandsAt();
  if (!backTo_) {
    if (now) shownAt_ = now;
    return;
  }
  if (!now) return;
  if (hiddenFrame_ != 0 && (frame == 0 || frame == hiddenFrame_)) return;
  if (*now == *backTo_ || backMoves_ >= kMaxBackMoves) {
    backTo_.reset();
    shownAt_ = now;
    return;
  }
  ++backMoves_;
  platform::MoveFrameTo(this, platform::ToLogical(this, QRect(*backTo_, QSize(1, 1))).topLeft());
}

void Frm_Cld::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  PlaceOnceFramed();
  if (!placeWhenFramed_ && !toldFrame_ && !backTo_) return;
  // A window manager that did not tell the frame when asked, or told
  // another, has until the deadline to tell or draw it once the window
  // shows; elsewhere the platform has told what it knows by now.
  if (platform::WindowManagerReports()) {
    QTimer::singleShot(platform::kWindowManagerDeadlineMs, this, [this] {
      placeWhenFramed_ = false;
      toldFrame_.reset();
      backTo_.reset();
    });
  } else {
    placeWhenFramed_ = false;
    toldFrame_.reset();
    backTo_.reset();
  }
}

void Frm_Cld::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  PlaceOnceFramed();
}

void Frm_Cld::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceOnceFramed();
}

void Frm_Cld::DispCalendar(const std::int16_t& year, const std::int16_t& month) {
  SetTitle();
  const calendar::DayCellTexts texts = calendar::MonthGrid(year, month);
  const platform::LocalTime today = platform::Now();
  const bool thisMonth = today.year == year && today.month == month;
  for (std::size_t i = 0; i < lblDay_.size(); ++i) {
    const QString day = QString::fromStdU16String(texts[i]);
    // Named by the full date in the first format, whichever format is chosen.
    const QString date =
        day.isEmpty()
            ? QString()
            : QString::fromStdU16String(calendar::CalendarDateText(year, month, day.toInt(), 1));
    lblDay_[i]->SetDay(day, date, thisMonth && !day.isEmpty() && day.toInt() == today.day);
  }
}

void Frm_Cld::Navigate(calendar::CalendarStep step) {
  const auto next = calendar::StepMonth({dispYear_, dispMonth_}, step);
  if (!next) return;
  dispYear_ = static_cast<std::int16_t>(next->year);
  dispMonth_ = static_cast<std::int16_t>(next->month);
  DispCalendar(dispYear_, dispMonth_);
}

void Frm_Cld::CldOpt_MouseDown(int format) {
  Mdl1::State().Settings.CldFormat = format;
  ShowFormat();
  SetTitle();  // the grid stays as it is
}

void Frm_Cld::lblDay_Click(int index) {
  const QString day = lblDay_[static_cast<std::size_t>(index)]->text();
  if (day.isEmpty()) return;
  const core::AppState& st = Mdl1::State();
  const std::u16string text =
      calendar::CalendarDateText(dispYear_, dispMonth_, day.toInt(), st.Settings.CldFormat);
  commands::InsertText(*main_.Txt(st.CurrentPage), QString::fromStdU16String(text));
}

std::optional<core::TwipPoint> Frm_Cld::TopLeftTwips() const {
  // Until the window is placed again with its frame, it stands where the
  // first placing put it without one: the stored place it was given still
  // holds, and the placing again goes by it.
  if (placeWhenFramed_) return std::nullopt;
  const QPointF at = platform::OuterPixelsF(this).topLeft();
  return core::TwipPoint{platform::PixelsToTwipsX(at.x()), platform::PixelsToTwipsY(at.y())};
}

void Frm_Cld::RememberPosition() {
  const auto at = TopLeftTwips();
  if (!at) return;
  core::SettingsRecord& rec = Mdl1::State().Settings;
  rec.CldTop = at->y;
  rec.CldLeft = at->x;
}

void Frm_Cld::Form_Deactivate() { RememberPosition(); }

void Frm_Cld::Form_QueryUnload() {
  RememberPosition();
  Mdl1::State().CldShown = 0;
}

bool Frm_Cld::event(QEvent* event) {
  // While the program ends through the exit save, the save has recorded the
  // position; nothing here may change it.
  if (event->type() == QEvent::WindowDeactivate && !closed_ && !main_.Ending()) Form_Deactivate();
  return QWidget::event(event);
}

void Frm_Cld::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The calendar is not minimised on its own (some window managers offer
  // it): the main window answers each change of its state.
  if (event->type() == QEvent::WindowStateChange) main_.CalendarStateReported();
}

void Frm_Cld::closeEvent(QCloseEvent* event) {
  if (!closed_ && !main_.Ending()) Form_QueryUnload();
  closed_ = true;
  event->accept();
}
