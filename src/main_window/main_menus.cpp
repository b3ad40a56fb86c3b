/*
 * Builds the pop-up menus as trees of QMenu and QAction objects and hands back a struct of plain
 * pointers to them. Each entry goes through a small helper that creates it, names it and appends
 * it to its menu, so the order of the statements is the order on screen. Qt parentage owns
 * everything: the top menus belong to the owner widget, submenus to the menu above them and items
 * to the menu that holds them. The returned pointers are therefore good only while the owner
 * lives. No signal is connected here.
 */
#include "main_window/main_menus.h"

#include <QAction>
#include <QMenu>

namespace {

QMenu* NewMenu(QWidget* owner, const char* name, const QString& title) {
  auto* menu = new QMenu(title, owner);
  menu->setObjectName(QString::fromLatin1(name));
  // The menu's own action, the entry a parent menu would show, gets the same name, so a lookup by
  // name works for either type.
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

QMenu* SubMenu(QMenu* parent, const char* name, const QString& title) {
  QMenu* menu = NewMenu(parent, name, title);
  // Parentage alone only settles ownership; addMenu puts the entry on screen and does not take
  // ownership itself, so both are needed.
  parent->addMenu(menu);
  return menu;
}

QAction* Item(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  // fromLatin1 copies the characters, so a caller may pass a name held in a temporary buffer.
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

void Step(QMenu* menu, const char* name) {
  menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

// Items <prefix>01..08, captioned later from the settings, a separator, and
// "<prefix>Cus" "Custom", which comes back.
QAction* NumberedItems(QMenu* menu, const char* prefix, std::array<QAction*, 8>& items,
                       const char* step) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The fixed "0" pads a single digit: prefix "MnuTxtStyle" with i = 0 gives "MnuTxtStyle01",
    // with i = 7 "MnuTxtStyle08". More than nine items would need real padding.
    const QByteArray name = prefix + QByteArray("0") + QByteArray::number(static_cast<int>(i) + 1);
    items[i] = Item(menu, name.constData(), QString());
  }
  Step(menu, step);
  const QByteArray custom = prefix + QByteArray("Cus");
  return Item(menu, custom.constData(), QStringLiteral("Custom"));
}

}  // namespace

// Each call creates a complete new set, so a second call with the same owner would leave two
// objects under every name.
MainMenus BuildMainMenus(QWidget* owner) {
  MainMenus m;

  m.MnuFile = NewMenu(owner, "MnuFile", QStringLiteral("File"));
  m.MnuFont = SubMenu(m.MnuFile, "MnuFont", QStringLiteral("Font"));
  m.MnuFontCus = Item(m.MnuFont, "MnuFontCus", QStringLiteral("Font (Custom)"));
  m.MnuFontLbl = Item(m.MnuFont, "MnuFontLbl", QStringLiteral("Label (Custom)"));
  Step(m.MnuFile, "MnuStep1");
  m.MnuStart = SubMenu(m.MnuFile, "MnuStart", QStringLiteral("Win Start"));
  m.MnuStartST = Item(m.MnuStart, "MnuStartST", QStringLiteral("Standard"));
  m.MnuStartMI = Item(m.MnuStart, "MnuStartMI", QStringLiteral("Minimum"));
  m.MnuStartMA = Item(m.MnuStart, "MnuStartMA", QStringLiteral("Maximum"));
  // Checkable but not yet checked, and no action group links the three: marking one leaves the
  // others as they are.
  for (QAction* a : {m.MnuStartST, m.MnuStartMI, m.MnuStartMA}) a->setCheckable(true);
  m.MnuMove = SubMenu(m.MnuFile, "MnuMove", QStringLiteral("Move"));
  m.MnuMoveUL = Item(m.MnuMove, "MnuMoveUL", QStringLiteral("Upper left"));
  m.MnuMoveLL = Item(m.MnuMove, "MnuMoveLL", QStringLiteral("Lower left"));
  m.MnuMoveUR = Item(m.MnuMove, "MnuMoveUR", QStringLiteral("Upper right"));
  m.MnuMoveLR = Item(m.MnuMove, "MnuMoveLR", QStringLiteral("Lower right"));
  Step(m.MnuFile, "MnuStep2");
  m.MnuVer = Item(m.MnuFile, "MnuVer", QStringLiteral("Version(&A)"));
  Step(m.MnuFile, "MnuStep3");
  m.MnuEnd = Item(m.MnuFile, "MnuEnd", QStringLiteral("End(&X)"));

  m.MnuTime = NewMenu(owner, "MnuTime", QStringLiteral("Time"));
  static const char* const kTimeNames[9] = {"MnuTime01", "MnuTime02", "MnuTime03",
                                            "MnuTime04", "MnuTime05", "MnuTime06",
                                            "MnuTime07", "MnuTime08", "MnuTime09"};
  // Paired by index with kTimeNames, so both arrays must be reordered together; index 0 is
  // "MnuTime01".
  static const char16_t* const kTimeCaptions[9] = {
      u"YY年MM月DD日", u"YY/MM/DD", u"MM/DD/YY",     u"HH時MM分",       u"HH時MM分SS秒",
      u"HH:MM",        u"HH:MM.SS", u"HH:MM(AM/PM)", u"HH:MM.SS(AM/PM)"};
  for (std::size_t i = 0; i < 9; ++i) {
    // Puts the separator between the three date formats (0 to 2) and the six time formats (3 to
    // 8).
    if (i == 3) Step(m.MnuTime, "MnuStep4");
    m.MnuTimeItem[i] = Item(m.MnuTime, kTimeNames[i], QString::fromUtf16(kTimeCaptions[i]));
  }

  m.MnuTxt = NewMenu(owner, "MnuTxt", QStringLiteral("Text"));
  m.MnuTxtStyle = SubMenu(m.MnuTxt, "MnuTxtStyle", QStringLiteral("Style"));
  // Fills the item array in place and returns only the "Custom" action. "MnuStep01" here is a
  // different name from "MnuStep1" in the File menu.
  m.MnuTxtStyleCus = NumberedItems(m.MnuTxtStyle, "MnuTxtStyle", m.MnuTxtStyleItem, "MnuStep01");
  m.MnuTxtStamp = SubMenu(m.MnuTxt, "MnuTxtStamp", QStringLiteral("Stamp"));
  m.MnuTxtStampCus = NumberedItems(m.MnuTxtStamp, "MnuTxtStamp", m.MnuTxtStampItem, "MnuStep02");
  Step(m.MnuTxt, "MnuStep5");
  m.MnuTxtIn = Item(m.MnuTxt, "MnuTxtIn", QStringLiteral("Input (Text)"));
  m.MnuTxtOut = Item(m.MnuTxt, "MnuTxtOut", QStringLiteral("Output (Text)"));
  Step(m.MnuTxt, "MnuStep6");
  m.MnuTxtCld = Item(m.MnuTxt, "MnuTxtCld", QStringLiteral("Calendar(&C)"));

  m.MnuEdit = NewMenu(owner, "MnuEdit", QStringLiteral("Edit"));
  m.MnuEditCut = Item(m.MnuEdit, "MnuEditCut", QStringLiteral("Cut(&T)"));
  m.MnuEditCopy = Item(m.MnuEdit, "MnuEditCopy", QStringLiteral("Copy(&C)"));
  m.MnuEditPaste = Item(m.MnuEdit, "MnuEditPaste", QStringLiteral("Paste(&P)"));
  m.MnuEditDel = Item(m.MnuEdit, "MnuEditDel", QStringLiteral("Delete(&D)"));
  Step(m.MnuEdit, "MnuStep7");
  m.MnuEditAllCopy = Item(m.MnuEdit, "MnuEditAllCopy", QStringLiteral("All Copy(&A)"));

  m.MnuDel = NewMenu(owner, "MnuDel", QStringLiteral("Delete"));
  m.MnuDelOne = Item(m.MnuDel, "MnuDelOne", QStringLiteral("Delete (This Page)"));
  m.MnuDelAll = Item(m.MnuDel, "MnuDelAll", QStringLiteral("Delete (All Page)"));
  return m;
}
