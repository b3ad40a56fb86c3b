/*
 * Compares the menus that BuildMainMenus creates with a table of expected titles, object names and
 * captions. Each table row becomes one test, which builds the whole set of menus under a fresh
 * owner widget, finds its own menu by object name and walks the actions in order. Separators and
 * submenu entries count as actions too, so adding, removing or moving an item means changing the
 * table in the same way.
 */
#include "main_window/main_menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <vector>

namespace {

// "-" stands for a separator; a submenu's item shows the submenu's title.
struct MenuCase {
  // Object name of the QMenu to look up; it also becomes the test's name suffix, so it has to be
  // unique in the table and hold only characters that are valid in a test name.
  const char* menu;
  const char* title;
  // In display order, separators included: the File menu has eight rows, three of them separators.
  // Captions are UTF-16 because the time formats contain Japanese characters, and they include the
  // & that marks the shortcut letter.
  std::vector<std::pair<const char*, const char16_t*>> items;  // object name, caption
};

class MainMenusTest : public testing::TestWithParam<MenuCase> {};

TEST_P(MainMenusTest, ItemsInOrderWithTheirCaptions) {
  QWidget owner;
  BuildMainMenus(&owner);
  const MenuCase& c = GetParam();
  // The search by type and name covers the owner's descendants, so the menus must be parented
  // under it. Asking for QMenu matters because a submenu's action carries the same object name as
  // the submenu, as MnuFont does.
  auto* menu = owner.findChild<QMenu*>(QString::fromLatin1(c.menu));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), QString::fromLatin1(c.title));
  const QList<QAction*> actions = menu->actions();
  // Stops the test on a different count, since the loop below indexes the actions by table row and
  // would otherwise run past the end of a shorter menu.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(c.items.size()));
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    const QAction* a = actions[static_cast<qsizetype>(i)];
    // Separators are checked by name as well, so MnuStep1 and MnuStep2 cannot change places
    // unnoticed.
    EXPECT_EQ(a->objectName(), QString::fromLatin1(c.items[i].first)) << "item " << i;
    const QString caption = QString::fromUtf16(c.items[i].second);
    // The dash exists only in the table: a separator is recognised by its flag, not by its text.
    // An empty caption, as in the Stamp and Style rows, is compared as text and requires the item
    // to be blank after building.
    if (caption == QLatin1String("-"))
      EXPECT_TRUE(a->isSeparator()) << c.items[i].first;
    else
      EXPECT_EQ(a->text(), caption) << c.items[i].first;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MainMenusTest,
    testing::Values(
        MenuCase{"MnuFile",
                 "File",
                 {{"MnuFont", u"Font"},
                  {"MnuStep1", u"-"},
                  {"MnuStart", u"Win Start"},
                  {"MnuMove", u"Move"},
                  {"MnuStep2", u"-"},
                  {"MnuVer", u"Version(&A)"},
                  {"MnuStep3", u"-"},
                  {"MnuEnd", u"End(&X)"}}},
        MenuCase{"MnuFont",
                 "Font",
                 {{"MnuFontCus", u"Font (Custom)"}, {"MnuFontLbl", u"Label (Custom)"}}},
        MenuCase{
            "MnuStart",
            "Win Start",
            {{"MnuStartST", u"Standard"}, {"MnuStartMI", u"Minimum"}, {"MnuStartMA", u"Maximum"}}},
        MenuCase{"MnuMove",
                 "Move",
                 {{"MnuMoveUL", u"Upper left"},
                  {"MnuMoveLL", u"Lower left"},
                  {"MnuMoveUR", u"Upper right"},
                  {"MnuMoveLR", u"Lower right"}}},
        MenuCase{"MnuTime",
                 "Time",
                 {{"MnuTime01", u"YY年MM月DD日"},
                  {"MnuTime02", u"YY/MM/DD"},
                  {"MnuTime03", u"MM/DD/YY"},
                  {"MnuStep4", u"-"},
                  {"MnuTime04", u"HH時MM分"},
                  {"MnuTime05", u"HH時MM分SS秒"},
                  {"MnuTime06", u"HH:MM"},
                  {"MnuTime07", u"HH:MM.SS"},
                  {"MnuTime08", u"HH:MM(AM/PM)"},
                  {"MnuTime09", u"HH:MM.SS(AM/PM)"}}},
        MenuCase{"MnuTxt",
                 "Text",
                 {{"MnuTxtStyle", u"Style"},
                  {"MnuTxtStamp", u"Stamp"},
                  {"MnuStep5", u"-"},
                  {"MnuTxtIn", u"Input (Text)"},
                  {"MnuTxtOut", u"Output (Text)"},
                  {"MnuStep6", u"-"},
                  {"MnuTxtCld", u"Calendar(&C)"}}},
        MenuCase{"MnuTxtStamp",
                 "Stamp",
                 {{"MnuTxtStamp01", u""},
                  {"MnuTxtStamp02", u""},
                  {"MnuTxtStamp03", u""},
                  {"MnuTxtStamp04", u""},
                  {"MnuTxtStamp05", u""},
                  {"MnuTxtStamp06", u""},
                  {"MnuTxtStamp07", u""},
                  {"MnuTxtStamp08", u""},
                  {"MnuStep02", u"-"},
                  {"MnuTxtStampCus", u"Custom"}}},
        MenuCase{"MnuTxtStyle",
                 "Style",
                 {{"MnuTxtStyle01", u""},
                  {"MnuTxtStyle02", u""},
                  {"MnuTxtStyle03", u""},
                  {"MnuTxtStyle04", u""},
                  {"MnuTxtStyle05", u""},
                  {"MnuTxtStyle06", u""},
                  {"MnuTxtStyle07", u""},
                  {"MnuTxtStyle08", u""},
                  {"MnuStep01", u"-"},
                  {"MnuTxtStyleCus", u"Custom"}}},
        MenuCase{"MnuEdit",
                 "Edit",
                 {{"MnuEditCut", u"Cut(&T)"},
                  {"MnuEditCopy", u"Copy(&C)"},
                  {"MnuEditPaste", u"Paste(&P)"},
                  {"MnuEditDel", u"Delete(&D)"},
                  {"MnuStep7", u"-"},
                  {"MnuEditAllCopy", u"All Copy(&A)"}}},
        MenuCase{"MnuDel",
                 "Delete",
                 {{"MnuDelOne", u"Delete (This Page)"}, {"MnuDelAll", u"Delete (All Page)"}}}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.menu); });

}  // namespace
