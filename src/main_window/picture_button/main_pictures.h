#pragma once

#include <QPixmap>
#include <QString>
#include <array>

class PictureButton;
class QWidget;

// The nine picture buttons of the main window, Com01..Com09 from left to right.
struct MainButtonInfo {
  const char* objectName;  // "Com01".."Com09"
  const char* upHolder;    // holder of the up picture, e.g. "LL_Up"
  const char* downHolder;  // holder of the down picture, e.g. "LL_Down"
  const char* tooltip;     // UTF-8
};

inline constexpr std::array<MainButtonInfo, 9> kMainButtons{{
    {"Com01", "LL_Up", "LL_Down", "5ﾍﾟｰｼﾞ戻す"},
    {"Com02", "Left_Up", "Left_Down", "1ﾍﾟｰｼﾞ戻す"},
    {"Com03", "Right_Up", "Right_Down", "1ﾍﾟｰｼﾞ送る"},
    {"Com04", "RR_Up", "RR_Down", "5ﾍﾟｰｼﾞ送る"},
    {"Com05", "Ti_Up", "Ti_Down", "時間"},
    {"Com06", "Txt_Up", "Txt_Down", "出入力"},
    {"Com07", "Del_Up", "Del_Down", "編集"},
    {"Com08", "AllDel_Up", "AllDel_Down", "削除"},
    {"Com09", "Menu_Up", "Menu_Down", "ﾒｲﾝ"},
}};

// The name a screen reader reads for button Com0<number> (1..9): its tooltip
// and its key, "時間 (F5)".
QString MainButtonAccessibleName(int number);

// One of the eighteen main-window pictures by its holder's name ("LL_Up",
// "Menu_Down", ...), at twice the size on screens at 200 % (LoadPicture). An
// unknown name gives a null pixmap.
QPixmap MainPicture(const QString& holderName);

// Button Com0<number> (1..9) with its pictures and tooltip, showing its up
// picture. The caller places it and connects its Action.
PictureButton* NewMainButton(QWidget* parent, int number);
