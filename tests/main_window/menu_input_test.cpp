// The pop-up menus' input on top of Qt's own: Esc that closes a menu or a
// dialog is used up whole, and a button other than the left picks no item.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>

#include "confirm/frm_del.h"
#include "customise/frm_stmcus.h"
#include "customise/frm_stycus.h"
#include "dialogs/frm_font.h"
#include "dialogs/frm_ver.h"
#include "dialogs/next_answer.h"
#include "main_window/frm_base_fixture.h"
#include "main_window/picture_button/picture_button.h"

namespace {

std::vector<QMenu*> TopMenus(const Frm_Base& w) {
  const MainMenus& m = w.Menus();
  return {m.MnuTime, m.MnuTxt, m.MnuEdit, m.MnuDel, m.MnuFile};
}

bool AnyMenuOpen(const Frm_Base& w) {
  for (const QMenu* menu : w.findChildren<QMenu*>())
    if (menu->isVisible()) return true;
  return false;
}

void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, bool autoRepeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
  QApplication::sendEvent(to, &event);
}

struct OpenCase {
  Qt::Key key;  // opens the menu of button 5..9
  int button;
};

class MenuEscapeTest : public FrmBaseTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(MenuEscapeTest, EscThatClosesAMenuIsUsedUpWhole) {
  Frm_Base& w = Start();
  w.show();
  const OpenCase& c = GetParam();
  PageBox* box = w.CurrentTxt();
  QMenu* menu = TopMenus(w)[static_cast<std::size_t>(c.button - 5)];
  QTest::keyClick(box, c.key);
  ASSERT_TRUE(menu->isVisible());

  // Esc goes down in the menu, which closes; held, it repeats at the page box
  // once the menu is gone, and comes up there.
  SendKey(menu, QEvent::KeyPress, Qt::Key_Escape);
  ASSERT_FALSE(menu->isVisible());
  for (int i = 0; i < 3; ++i) {
    SendKey(box, QEvent::KeyRelease, Qt::Key_Escape, true);
    SendKey(box, QEvent::KeyPress, Qt::Key_Escape, true);
  }
  EXPECT_FALSE(w.Com(9)->IsDown());
  SendKey(box, QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_FALSE(AnyMenuOpen(w));
  EXPECT_FALSE(w.Com(9)->IsDown());

  // The next Esc is the main window's again; a key up whose key down went
  // elsewhere still acts.
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_TRUE(w.Menus().MnuFile->isVisible());
  w.Menus().MnuFile->hide();
  SendKey(box, QEvent::KeyRelease, Qt::Key_F3);
  EXPECT_EQ(Mdl1::State().CurrentPage, 1);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuEscapeTest,
                         testing::Values(OpenCase{Qt::Key_F5, 5}, OpenCase{Qt::Key_F8, 8},
                                         OpenCase{Qt::Key_Escape, 9}));

// Qt's own pop-ups are followed as the program's menus are: Esc that closes
// the page box's context menu opens no File menu on its release.
TEST_F(FrmBaseTest, EscThatClosesThePageBoxContextMenuIsUsedUpWhole) {
  Frm_Base& w = Start();
  w.show();
  PageBox* box = w.CurrentTxt();
  const QPoint at = box->viewport()->rect().center();
  QContextMenuEvent open(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
  QApplication::sendEvent(box->viewport(), &open);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);

  SendKey(popup, QEvent::KeyPress, Qt::Key_Escape);
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  SendKey(box, QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_FALSE(AnyMenuOpen(w));
  EXPECT_FALSE(w.Com(9)->IsDown());

  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_TRUE(w.Menus().MnuFile->isVisible());
}

TEST_F(FrmBaseTest, EscInASubmenuClosesOnlyTheSubmenu) {
  Frm_Base& w = Start();
  w.show();
  QTest::keyClick(w.CurrentTxt(), Qt::Key_Escape);
  QMenu* file = w.Menus().MnuFile;
  QMenu* move = w.Menus().MnuMove;
  move->popup(file->mapToGlobal(file->actionGeometry(move->menuAction()).topRight()));
  SendKey(move, QEvent::KeyPress, Qt::Key_Escape);
  // The File menu is still open and sees the release: the press is over, and
  // the next Esc at the page box acts.
  SendKey(file, QEvent::KeyRelease, Qt::Key_Escape);
  file->hide();
  QTest::keyClick(w.CurrentTxt(), Qt::Key_Escape);
  EXPECT_TRUE(file->isVisible());
}

TEST_F(FrmBaseTest, KeyHeldWhileAMenuClosesByAClickStillActs) {
  Frm_Base& w = Start();
  w.show();
  PageBox* box = w.CurrentTxt();
  QMenu* time = w.Menus().MnuTime;
  QTest::keyClick(box, Qt::Key_F5);
  ASSERT_TRUE(time->isVisible());
  SendKey(time, QEvent::KeyPress, Qt::Key_F3);
  ASSERT_TRUE(time->isVisible());
  // A click beside the menu closes it; F3 comes up over the main window.
  QTest::mouseClick(time, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
  ASSERT_FALSE(time->isVisible());
  SendKey(box, QEvent::KeyRelease, Qt::Key_F3);
  EXPECT_EQ(Mdl1::State().CurrentPage, 1);
}

// The dialogs that Esc closes, each built and shown without waiting, as its
// modal showing would.
struct DialogCase {
  const char* name;
  std::function<QDialog*(Frm_Base&)> open;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

template <class Dialog>
QDialog* Loaded(Dialog* dialog) {
  dialog->Form_Load();
  dialog->show();
  return dialog;
}

class DialogEscapeTest : public FrmBaseTest, public testing::WithParamInterface<DialogCase> {};

TEST_P(DialogEscapeTest, EscThatClosesADialogIsUsedUpWhole) {
  Frm_Base& w = Start();
  w.show();
  PageBox* box = w.CurrentTxt();
  QDialog* dialog = GetParam().open(w);
  ASSERT_TRUE(dialog->isVisible());

  // Esc goes down in the dialog, which closes; it comes up at the page box.
  QWidget* focus = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
  SendKey(focus, QEvent::KeyPress, Qt::Key_Escape);
  ASSERT_FALSE(dialog->isVisible());
  SendKey(box, QEvent::KeyRelease, Qt::Key_Escape, true);
  SendKey(box, QEvent::KeyPress, Qt::Key_Escape, true);
  SendKey(box, QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_FALSE(AnyMenuOpen(w));
  EXPECT_FALSE(w.Com(9)->IsDown());

  // The next Esc is the main window's again.
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_TRUE(w.Menus().MnuFile->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogEscapeTest,
    testing::Values(DialogCase{"Style", [](Frm_Base& w) { return Loaded(new Frm_StyCus(w)); }},
                    DialogCase{"Stamp", [](Frm_Base& w) { return Loaded(new Frm_StmCus(w)); }},
                    DialogCase{"LabelSize", [](Frm_Base& w) { return Loaded(new Frm_Font(&w)); }},
                    DialogCase{"Message",
                               [](Frm_Base& w) {
                                 auto* box =
                                     new QMessageBox(QMessageBox::NoIcon, QString(),
                                                     QStringLiteral("m"), QMessageBox::Ok, &w);
                                 box->show();
                                 return static_cast<QDialog*>(box);
                               }}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST_F(FrmBaseTest, KeyHeldWhileADialogClosesByAClickStillActs) {
  Frm_Base& w = Start();
  w.show();
  QDialog* dialog = Loaded(new Frm_StmCus(w));
  SendKey(dialog, QEvent::KeyPress, Qt::Key_F3);
  // Cancel clicked; F3 comes up over the main window and pages.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("StmCusCom2")), Qt::LeftButton);
  ASSERT_FALSE(dialog->isVisible());
  SendKey(w.CurrentTxt(), QEvent::KeyRelease, Qt::Key_F3);
  EXPECT_EQ(Mdl1::State().CurrentPage, 1);
}

// Every item of the five menus and their submenus, by its menu.
std::vector<std::pair<QMenu*, QAction*>> AllItems(const Frm_Base& w) {
  std::vector<std::pair<QMenu*, QAction*>> items;
  std::vector<QMenu*> menus = TopMenus(w);
  for (std::size_t i = 0; i < menus.size(); ++i) {
    for (QAction* action : menus[i]->actions()) {
      if (action->isSeparator()) continue;
      if (action->menu() != nullptr)
        menus.push_back(action->menu());
      else
        items.emplace_back(menus[i], action);
    }
  }
  return items;
}

TEST_F(FrmBaseTest, MenuItemsAnswerTheLeftButtonOnly) {
  Frm_Base& w = Start();
  w.show();
  std::map<QAction*, int> triggered;
  const auto items = AllItems(w);
  ASSERT_GT(items.size(), 40u);
  for (const auto& [menu, action] : items)
    QObject::connect(action, &QAction::triggered, [&triggered, a = action] { ++triggered[a]; });

  for (const auto& [menu, action] : items) {
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
      // Should an item run after all, its dialog must not wait for an answer.
      NextAnswer<Frm_Del::Answer>::Preset(Frm_Del::Answer::CloseBox);
      NextAnswer<Frm_Ver::Answer>::Preset(Frm_Ver::Answer::CloseBox);
      menu->popup(w.mapToGlobal(QPoint(10, 10)));
      QTest::mouseClick(menu, button, Qt::NoModifier, menu->actionGeometry(action).center());
    }
    EXPECT_EQ(triggered[action], 0) << action->objectName().toStdString();
    menu->hide();
  }
  NextAnswer<Frm_Del::Answer>::Clear();
  NextAnswer<Frm_Ver::Answer>::Clear();

  // The left button picks: "HH:MM" types the time into the page.
  QMenu* time = w.Menus().MnuTime;
  QAction* hhmm = w.Menus().MnuTimeItem[5];
  time->popup(w.mapToGlobal(QPoint(10, 10)));
  QTest::mouseClick(time, Qt::LeftButton, Qt::NoModifier, time->actionGeometry(hhmm).center());
  EXPECT_EQ(triggered[hhmm], 1);
  EXPECT_FALSE(w.Txt(0)->toPlainText().isEmpty());
}

}  // namespace
