#pragma once

#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "calendar/month_grid.h"
#include "core/geometry.h"
#include "dialogs/secondary_look.h"
#include "platform/wm_watch.h"

class DayCell;
class Frm_Base;
class OptionPicture;
class PictureButton;
class QLabel;

// The month calendar: a small modeless tool window of the main window. It
// shows one month, steps by month and by year, lets the user choose one of
// three date formats, and types the date of a clicked day into the current
// page. Closing it releases it; the next opening loads it afresh.
class Frm_Cld : public QWidget {
  Q_OBJECT
 public:
  explicit Frm_Cld(Frm_Base& base);

  // Lays the window out for the current label size, ticks the date format,
  // places the window and shows today's month. Runs once per window.
  void Form_Load();

  // Sets the title and the 37 day cells for the month given.
  void DispCalendar(const std::int16_t& year, const std::int16_t& month);

  // A click on day cell `index`; an empty cell does nothing.
  void lblDay_Click(int index);
  // A press of any mouse button on the tick box or caption of format 1..3.
  void CldOpt_MouseDown(int format);
  // The action of a navigation button: a step refused at the ends of the
  // years shown changes nothing.
  void Navigate(calendar::CalendarStep step);

  std::int16_t DispYear() const { return dispYear_; }
  std::int16_t DispMonth() const { return dispMonth_; }
  // True once the window has closed; it is released soon after.
  bool Closed() const { return closed_; }

  // Where the frame's top-left corner stands, in twips; none while the
  // window waits to be placed again once its frame is known, as it does not
  // stand in its place yet.
  std::optional<core::TwipPoint> TopLeftTwips() const;

  // Hidden with the main window and shown again where it stood.
  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;            // Form_Deactivate
  void closeEvent(QCloseEvent* event) override;  // Form_QueryUnload
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void LayOut();
  void ShowFormat();
  void SetTitle();
  void Place();
  void PlaceOnceFramed();
  void BackWhereHidden();
  // Where the frame's top-left corner stands on the device while the window
  // manager shows the window; none while it is minimised or not yet taken.
  std::optional<QPoint> StandsAt() const;
  void RememberPosition();
  void Form_Deactivate();
  void Form_QueryUnload();

  Frm_Base& main_;
  std::int16_t dispYear_ = 0;
  std::int16_t dispMonth_ = 1;
  bool closed_ = false;
  bool placeWhenFramed_ = false;  // placed before the frame was known
  // The stored place the window opened with, which placing it again goes
  // by: the record takes where the window stands each time it loses the
  // focus, which may be a place it passes on its way.
  core::TwipPoint given_{};
  platform::FrameAnswer frameAnswer_ = platform::FrameAnswer::Later;
  // The frame the window manager told before the window showed, which the
  // placing went by; placed again where the frame it draws is another one.
  std::optional<QMargins> toldFrame_;
  // Where the frame's top-left corner stood on the device when the window
  // was hidden, and, once shown again, until it stands there (see setVisible).
  std::optional<QPoint> hiddenAt_;
  // The frame it stood in when it was hidden: until the window manager has
  // taken it again into a new one, the window system may still tell the
  // place before it was let go of (mutter).
  std::uint32_t hiddenFrame_ = 0;
  // Where it last stood while shown: a minimised window's frame may be
  // anywhere (openbox leaves it where its minimising animation ended).
  std::optional<QPoint> shownAt_;
  std::optional<QPoint> backTo_;
  int backMoves_ = 0;
  QLabel* unit_;                  // Base
  QLabel* lblBase1_ = nullptr;
  QLabel* lblBase2_ = nullptr;
  std::array<DayCell*, calendar::kDayCells> lblDay_{};
  std::vector<RaisedLabel> lblWeek_;          // LblWeekUp(k) in front of LblWeek(k)
  std::array<PictureButton*, 4> buttons_{};   // CldCom1, CldCom2, CldPrev, CldNext
  std::array<OptionPicture*, 3> ticks_{};     // CldOpt1..3
  std::array<OptionPicture*, 3> captions_{};  // CldOpt1_Font..CldOpt3_Font
  QPixmap optUp_;                             // the ticked box
  QPixmap optDw_;                             // the empty box
  SunkenFrameLines frame_;
};
