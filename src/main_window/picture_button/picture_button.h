#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/geometry.h"
#include "main_window/picture_button/button_state.h"

class QMouseEvent;
class QPaintEvent;

// A self-drawn push button: a borderless face exactly the size of its
// picture that shows an up or a down picture. A left press shows the down
// picture, dragging out and back in turns it up and down again, and a left
// release over the face (edges included) shows the up picture and then emits
// Action. While a mouse button is held, Qt sends every mouse event to the face
// it was pressed on, wherever the pointer goes.
class PictureButton : public QWidget {
  Q_OBJECT
 public:
  PictureButton(QWidget* parent, const QString& objectName, const QPixmap& up, const QPixmap& down,
                const QString& tooltip);

  void SetPictures(const QPixmap& up, const QPixmap& down);
  // The down picture comes from `load` the first time it is shown: most
  // buttons are never pressed in a short session, and start-up does not wait
  // for pictures nobody sees. Replaces the down picture given before.
  void SetDownPictureOnFirstUse(std::function<QPixmap()> load);
  // The tooltip is also the accessible name, so a screen reader names the button.
  void SetToolTipText(const QString& tooltip);

  void ShowUp();
  void ShowDown();
  bool IsDown() const { return face_ == ButtonFace::Down; }
  const QPixmap& FacePicture() const;

  // The button's key: down shows the down picture; up shows the up picture,
  // then emits Action.
  void KeyDown();
  void KeyUp();

  // The face's size in twips: W and H of its hit area.
  core::TwipSize FaceTwips() const;

 signals:
  // The button's action. The face already shows its up picture.
  void Action();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Feed(const ButtonEvent& event);
  void FeedMouse(ButtonEventKind kind, int buttons, QMouseEvent* event);
  void ShowFace(ButtonFace face);

  QPixmap up_;
  mutable QPixmap down_;
  mutable std::function<QPixmap()> loadDown_;  // set until the down picture is loaded
  ButtonFace face_ = ButtonFace::Up;
};
