/*
 * Gives the secondary windows their common look: grey face, raised label pairs, frame lines, label
 * font size and centring. A window creates its pieces first, then sets texts and fonts, measures
 * the labels and places them, so twips become pixels only when geometry is applied. The widgets
 * made here are children of the window passed in, and RaisedLabel and SunkenFrameLines merely
 * point to them.
 */
#include "dialogs/secondary_look.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLabel>

#include "dialogs/accessible_tree.h"
#include "dialogs/line_element.h"
#include "dialogs/twin_label.h"
#include "platform/fonts.h"
#include "platform/frame_extents.h"
#include "platform/twips.h"

namespace {
const QColor kFace(192, 192, 192);
const QColor kTwinColour(0xE0, 0xE0, 0xE0);
const QColor kFrameDark(0x80, 0x80, 0x80);

void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  label->setPalette(pal);
}
}  // namespace

QLabel* CreateBase(QWidget* window) {
  auto* base = new QLabel(window);
  base->setObjectName(QStringLiteral("Base"));
  // A fixed size takes effect at once, so LayoutUnit can read 10 by 10 pixels although the label
  // is hidden and never laid out.
  base->setFixedSize(10, 10);
  base->hide();
  LeaveOutOfAccessibleTree(base);
  return base;
}

core::TwipSize LayoutUnit(const QWidget* base) {
  return {platform::PixelsToTwipsX(base->width()), platform::PixelsToTwipsY(base->height())};
}

void ApplySecondaryBackground(QWidget* window) {
  QPalette pal = window->palette();
  pal.setColor(QPalette::Window, kFace);
  window->setPalette(pal);
  window->setAutoFillBackground(true);
}

void SetFixedClientSize(QWidget* window, core::TwipSize client) {
  // Rounding to whole pixels can make the client area differ slightly from `client`; ClientTwips
  // gives what the window really got.
  window->setFixedSize(platform::TwipsToPixelsX(client.width),
                       platform::TwipsToPixelsY(client.height));
}

core::TwipSize ClientTwips(const QWidget* window) { return SizeTwips(window); }

core::TwipSize SizeTwips(const QWidget* widget) {
  return {platform::PixelsToTwipsX(widget->width()), platform::PixelsToTwipsY(widget->height())};
}

QRect PixelRect(const core::TwipRect& rect) {
  return {platform::TwipsToPixelsX(rect.left), platform::TwipsToPixelsY(rect.top),
          platform::TwipsToPixelsX(rect.width), platform::TwipsToPixelsY(rect.height)};
}

void SetPointSize(QWidget* widget, int points) {
  // A damaged settings file can hold any number; the font cannot take zero or less.
  if (points < 1) return;
  QFont font = widget->font();
  font.setPointSize(points);
  widget->setFont(font);
}

void ApplyLabelFontSize(QWidget* window, int points) {
  // The search goes through all descendants, not just direct children, so controls nested in other
  // widgets are set too.
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child) ||
        qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractItemView*>(child)) {
      SetPointSize(child, points);
    }
  }
}

namespace {
void MoveCentred(QWidget* window) {
  // With a parent, the parent's top-level window picks the monitor, so a dialog opens on the
  // screen its owner is on.
  const QWidget* anchor = window->parentWidget() ? window->parentWidget()->window() : window;
  // The monitor holding the largest share of the anchor's frame.
  const core::TwipRect monitor = platform::MonitorOfWindow(anchor).full;
  // Without a usable monitor size the window stays where it is.
  if (monitor.width <= 0 || monitor.height <= 0) return;
  platform::CentreFrameOn(window, platform::TwipsToPixels(monitor));
}

// Before the window is shown its frame is not known, so it was centred by its
// client area; once the window manager has framed it, the outer window is
// centred once more.
class CentreWhenFramed : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate: {
        auto* window = static_cast<QWidget*>(watched);
        // Equal outer and client sizes mean no frame is known yet, so the filter stays installed
        // and waits for the next of these events.
        if (!window->isVisible() || platform::OuterPixels(window).size() == window->size()) break;
        // The filter comes off before the move, since MoveCentred can itself cause a Move event
        // that would enter here again. Deletion is deferred because this object's own method is
        // still running.
        window->removeEventFilter(this);
        deleteLater();
        MoveCentred(window);
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

void CentreOnScreen(QWidget* window) {
  MoveCentred(window);
  // The window is the filter's parent, so a filter that never sees a frame is destroyed with the
  // window.
  window->installEventFilter(new CentreWhenFramed(window));
}

// The initialisers run in the order the members are declared, so `twin_` must stay declared before
// `up_` to keep the stacking right.
RaisedLabel::RaisedLabel(QWidget* parent, const QString& name)
    : twin_(new TwinLabel(parent)), up_(new QLabel(parent)) {
  // The Up label is made second, so it lies in front of its twin.
  twin_->setObjectName(name);
  up_->setObjectName(name + QStringLiteral("Up"));
  SetTextColour(twin_, kTwinColour);
  SetTextColour(up_, Qt::black);
  for (QLabel* label : {twin_, up_}) {
    label->setAutoFillBackground(false);  // transparent
    label->setTextFormat(Qt::PlainText);
  }
}

void RaisedLabel::SetText(const QString& text) {
  twin_->setText(text);
  up_->setText(text);
}

void RaisedLabel::SetPointSize(int points) {
  ::SetPointSize(twin_, points);
  ::SetPointSize(up_, points);
}

void RaisedLabel::SetFamily(const QString& family) {
  for (QLabel* label : {twin_, up_}) {
    QFont font = label->font();
    font.setFamily(platform::DrawnFamily(family));
    label->setFont(font);
  }
}

core::TwipSize RaisedLabel::Measured() const {
  // Measuring one label is enough, as the setters give both the same text, size and family.
  const QSize hint = up_->sizeHint();
  return {platform::PixelsToTwipsX(hint.width()), platform::PixelsToTwipsY(hint.height())};
}

// For example, at 15 twips a pixel with rounding to the nearest, left edges of 100 and 112 twips
// would both land on pixel 7, while the 12 twip offset converted alone gives 1 pixel.
void RaisedLabel::Place(const LabelPairRects& rects) {
  const QRect up = PixelRect(rects.up);
  up_->setGeometry(up);
  // The twin keeps the offset in whole pixels from the Up label, so rounding
  // each position on its own never lets the twin vanish behind it.
  const int dx = platform::TwipsToPixelsX(rects.twin.left - rects.up.left);
  const int dy = platform::TwipsToPixelsY(rects.twin.top - rects.up.top);
  twin_->setGeometry(up.translated(dx, dy));
}

// The order matches the array SunkenFrame returns: top and left dark, right and bottom white,
// which makes the face look sunken.
SunkenFrameLines::SunkenFrameLines(QWidget* window) {
  lin_[0] = new LineElement(window, QStringLiteral("Lin1"), kFrameDark);
  lin_[1] = new LineElement(window, QStringLiteral("Lin2"), kFrameDark);
  lin_[2] = new LineElement(window, QStringLiteral("Lin3"), Qt::white);
  lin_[3] = new LineElement(window, QStringLiteral("Lin4"), Qt::white);
}

void SunkenFrameLines::Draw(const std::array<core::TwipLine, 4>& lines) {
  for (std::size_t i = 0; i < lin_.size(); ++i) lin_[i]->SetLine(lines[i]);
}
