#pragma once

#include <array>

class QAction;
class QMenu;
class QWidget;

// The five pop-up menus of the main window with every item, named as the
// program's handlers refer to them (objectName "MnuTime01" and so on).
struct MainMenus {
  QMenu* MnuFile = nullptr;
  QMenu* MnuTime = nullptr;
  QMenu* MnuTxt = nullptr;
  QMenu* MnuEdit = nullptr;
  QMenu* MnuDel = nullptr;

  QMenu* MnuFont = nullptr;
  QMenu* MnuStart = nullptr;
  QMenu* MnuMove = nullptr;
  QMenu* MnuTxtStyle = nullptr;
  QMenu* MnuTxtStamp = nullptr;

  QAction* MnuFontCus = nullptr;
  QAction* MnuFontLbl = nullptr;
  QAction* MnuStartST = nullptr;
  QAction* MnuStartMI = nullptr;
  QAction* MnuStartMA = nullptr;
  QAction* MnuMoveUL = nullptr;
  QAction* MnuMoveLL = nullptr;
  QAction* MnuMoveUR = nullptr;
  QAction* MnuMoveLR = nullptr;
  QAction* MnuVer = nullptr;
  QAction* MnuEnd = nullptr;

  std::array<QAction*, 9> MnuTimeItem{};  // MnuTime01..MnuTime09

  std::array<QAction*, 8> MnuTxtStyleItem{};  // MnuTxtStyle01..08
  QAction* MnuTxtStyleCus = nullptr;
  std::array<QAction*, 8> MnuTxtStampItem{};  // MnuTxtStamp01..08
  QAction* MnuTxtStampCus = nullptr;
  QAction* MnuTxtIn = nullptr;
  QAction* MnuTxtOut = nullptr;
  QAction* MnuTxtCld = nullptr;

  QAction* MnuEditCut = nullptr;
  QAction* MnuEditCopy = nullptr;
  QAction* MnuEditPaste = nullptr;
  QAction* MnuEditDel = nullptr;
  QAction* MnuEditAllCopy = nullptr;

  QAction* MnuDelOne = nullptr;
  QAction* MnuDelAll = nullptr;
};

// Builds the menus as children of `owner`. They are never shown as a menu bar:
// each pops up beside its picture button.
MainMenus BuildMainMenus(QWidget* owner);
