#pragma once

#include <QRect>
#include <QString>
#include <array>

#include "core/geometry.h"
#include "dialogs/look_geometry.h"

class LineElement;
class QLabel;
class QWidget;

// The pieces every secondary window is built from: the unit image `Base`, the
// raised label pairs, the sunken frame and the common label font size.

// Creates the invisible 10 x 10 pixel image `Base` in `window`.
QLabel* CreateBase(QWidget* window);
// The layout unit: the width and height of `Base` in twips.
core::TwipSize LayoutUnit(const QWidget* base);

// The light grey face of the secondary windows, on which the light twins and
// the white frame lines show.
void ApplySecondaryBackground(QWidget* window);

// Sets the client area to `client` twips and keeps it from being resized.
void SetFixedClientSize(QWidget* window, core::TwipSize client);
// The client area in twips, as the window has it now.
core::TwipSize ClientTwips(const QWidget* window);
// The current size of a control in twips.
core::TwipSize SizeTwips(const QWidget* widget);
// A rectangle in twips of the parent's client area, in pixels.
QRect PixelRect(const core::TwipRect& rect);

// Sets the type size of `widget`, keeping its face and style. Sizes below one
// point keep the designed size.
void SetPointSize(QWidget* widget, int points);
// Sets the label font size on every label, button, list and combo box of the
// window; text boxes keep their own font.
void ApplyLabelFontSize(QWidget* window, int points);

// Moves the window so that it stands centred on its screen, frame included
// (once more when the window manager has framed it).
void CentreOnScreen(QWidget* window);

// A raised label pair: `<name>Up` in black in front, its twin `<name>` in light
// grey behind. Both are transparent and size themselves to their text. The
// labels belong to their parent.
class RaisedLabel {
 public:
  RaisedLabel(QWidget* parent, const QString& name);

  void SetText(const QString& text);
  void SetPointSize(int points);
  // A face this platform lacks is drawn in, and named by, its stand-in
  // (platform::DrawnFamily).
  void SetFamily(const QString& family);
  // The size that fits the text at the current font.
  core::TwipSize Measured() const;
  // Places and sizes both labels; give it rectangles sized by Measured().
  void Place(const LabelPairRects& rects);

  QLabel* Up() const { return up_; }
  QLabel* Twin() const { return twin_; }

 private:
  QLabel* twin_;
  QLabel* up_;
};

// The four lines `Lin1`..`Lin4` of the sunken frame.
class SunkenFrameLines {
 public:
  explicit SunkenFrameLines(QWidget* window);
  void Draw(const std::array<core::TwipLine, 4>& lines);
  LineElement* Lin(int number) const { return lin_[static_cast<std::size_t>(number - 1)]; }

 private:
  std::array<LineElement*, 4> lin_{};
};
