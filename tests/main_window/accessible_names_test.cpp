/*
 * Asks Qt's accessibility interfaces what a screen reader would be told about the main window, its
 * buttons and page boxes, and the dialogs. Most tests start the main window through the
 * FrmBaseTest fixture, bring a widget into the wanted state, query its interface and compare name,
 * role, state or value with fixed text. The parameterized suites keep their expectations in case
 * tables; the window and field tables also carry a function that builds the dialog when the test
 * runs, because a dialog needs the started main window. The raised label is tested alone on a
 * plain parent, and the last test checks the label-to-box link itself.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <functional>
#include <memory>
#include <type_traits>

#include "confirm/frm_del.h"
#include "customise/frm_stmcus.h"
#include "customise/frm_stycus.h"
#include "dialogs/frm_font.h"
#include "dialogs/frm_ver.h"
#include "dialogs/line_element.h"
#include "dialogs/secondary_look.h"
#include "dialogs/twin_label.h"
#include "main_window/frm_base_fixture.h"
#include "main_window/picture_button/picture_button.h"

namespace {

struct ButtonNameCase {
  int button;
  const char* name;  // UTF-8
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so button
// 8 shows as Com08 instead of a dump of bytes.
void PrintTo(const ButtonNameCase& c, std::ostream* os) { *os << "Com0" << c.button; }

class ButtonNameTest : public FrmBaseTest, public testing::WithParamInterface<ButtonNameCase> {};

TEST_P(ButtonNameTest, AScreenReaderReadsTheTooltipAndTheKey) {
  Frm_Base& w = Start();
  // Qt caches and owns the returned interface, so the tests never delete it.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.Com(GetParam().button));
  ASSERT_NE(face, nullptr);
  // The comparison is exact, with no Unicode normalization: a half-width katakana name does not
  // match its full-width spelling.
  EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonNameTest,
                         testing::Values(ButtonNameCase{1, "5ﾍﾟｰｼﾞ戻す (F1)"},
                                         ButtonNameCase{4, "5ﾍﾟｰｼﾞ送る (F4)"},
                                         ButtonNameCase{5, "時間 (F5)"},
                                         ButtonNameCase{8, "削除 (F8)"},
                                         ButtonNameCase{9, "ﾒｲﾝ (Esc)"}));

TEST_F(FrmBaseTest, EachPageBoxIsNamedByItsPage) {
  Frm_Base& w = Start();
  // Pages count from 0 here and from 1 in the name, so ShowPage(2) must read as page 3 of 20.
  w.ShowPage(2);
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(w.CurrentTxt());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Page.3/20"));
}

TEST(RaisedLabelAccessibilityTest, TheTextIsReadOnceFromTheUpLabel) {
  QWidget parent;
  RaisedLabel label(&parent, QStringLiteral("Lbl1"));
  label.SetText(QStringLiteral("各種の設定をセーブします。"));
  // Qt reports a widget that is not shown as invisible, so without this the check on the Up
  // label's state would fail and the one on the twin would prove nothing.
  parent.show();
  QAccessibleInterface* up = QAccessible::queryAccessibleInterface(label.Up());
  QAccessibleInterface* twin = QAccessible::queryAccessibleInterface(label.Twin());
  ASSERT_NE(up, nullptr);
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(up->text(QAccessible::Name), QStringLiteral("各種の設定をセーブします。"));
  EXPECT_FALSE(up->state().invisible);
  EXPECT_TRUE(twin->state().invisible);
  EXPECT_TRUE(twin->text(QAccessible::Name).isEmpty());
}

// Each window of ours and how a screen reader sees it.
struct WindowCase {
  // Becomes the last part of the test's name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<std::unique_ptr<QWidget>(Frm_Base&)> open;  // nullptr: the main window
  QAccessible::Role role;
  // Expected as the accessible name, not compared with windowTitle().
  const char* title;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// A dialog built over the main window and loaded, as its menu item opens it.
template <class Dialog>
std::unique_ptr<QWidget> Loaded(Frm_Base& base) {
  std::unique_ptr<Dialog> dialog;
  // The branch not taken is discarded for each Dialog, so a class that accepts only a QWidget
  // parent still compiles.
  if constexpr (std::is_constructible_v<Dialog, Frm_Base&>)
    dialog = std::make_unique<Dialog>(base);
  else
    dialog = std::make_unique<Dialog>(static_cast<QWidget*>(&base));
  dialog->Form_Load();
  return dialog;
}

class WindowRoleTest : public FrmBaseTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(WindowRoleTest, IsNamedByItsTitleAndListsNoLineOrTwin) {
  Frm_Base& w = Start();
  // An empty function leaves `opened` null and the main window itself is tested. Otherwise
  // `opened` owns the dialog and destroys it when the test body ends, before the fixture is torn
  // down.
  std::unique_ptr<QWidget> opened = GetParam().open ? GetParam().open(w) : nullptr;
  QWidget* window = opened ? opened.get() : &w;
  window->show();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), GetParam().role);
  EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(GetParam().title));

  int listed = 0;
  for (int i = 0; i < face->childCount(); ++i) {
    QAccessibleInterface* child = face->child(i);
    ASSERT_NE(child, nullptr);
    // Child and index must agree both ways. If a line were left out of child() but still counted
    // by indexOfChild(), each control after it would come back one too high.
    EXPECT_EQ(face->indexOfChild(child), i);
    QObject* object = child->object();
    EXPECT_EQ(qobject_cast<LineElement*>(object), nullptr) << object->objectName().toStdString();
    EXPECT_EQ(qobject_cast<TwinLabel*>(object), nullptr) << object->objectName().toStdString();
    EXPECT_NE(object->objectName(), QStringLiteral("Base"));
    ++listed;
  }
  // The frame lines were there to leave out, and the controls are all listed.
  EXPECT_EQ(window->findChildren<LineElement*>(Qt::FindDirectChildrenOnly).size(), 4);
  // With no children at all the loop above would check nothing and pass, so at least one must have
  // been seen.
  EXPECT_GT(listed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowRoleTest,
    testing::Values(WindowCase{"Main", nullptr, QAccessible::Window, "Pollen-Note (Page.1/20)"},
                    WindowCase{"Style", Loaded<Frm_StyCus>, QAccessible::Dialog, "Style (Custom)"},
                    WindowCase{"Stamp", Loaded<Frm_StmCus>, QAccessible::Dialog, "Stamp (Custom)"},
                    WindowCase{"LabelSize", Loaded<Frm_Font>, QAccessible::Dialog,
                               "Label (Custom)"},
                    WindowCase{"Version", Loaded<Frm_Ver>, QAccessible::Dialog, "P-Note (Version)"},
                    WindowCase{"Save",
                               [](Frm_Base& base) -> std::unique_ptr<QWidget> {
                                 // Set inside the function, so it takes effect when this case runs
                                 // and not when the table is built. It comes before the dialog is
                                 // constructed and loaded, and goes with the Save title expected
                                 // below.
                                 Mdl1::State().ConfirmMode = 4;
                                 auto d = std::make_unique<Frm_Del>(base, nullptr);
                                 d->Form_Load();
                                 return d;
                               },
                               QAccessible::Dialog, "P-Note (Save)"}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(FrmBaseTest, TheMainWindowIsNamedByThePageShown) {
  Frm_Base& w = Start();
  // Again 0-based: index 4 gives page 5 in the title. The interface is queried after the page
  // change, so the name has to follow the page shown.
  w.ShowPage(4);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&w)->text(QAccessible::Name),
            QStringLiteral("Pollen-Note (Page.5/20)"));
}

// The fields of the dialogs, by object name, and the name a reader gives each.
struct FieldCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>(Frm_Base&)> open;
  // Looked up with findChild, which searches all levels below the dialog and also finds hidden
  // widgets such as StyCusTxt7.
  const char* field;
  const char* accessibleName;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldNameTest : public FrmBaseTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(FieldNameTest, IsNamedByTheLabelBesideItNotByItsValueOrAsAPage) {
  Frm_Base& w = Start();
  std::unique_ptr<QWidget> dialog = GetParam().open(w);
  QWidget* field = dialog->findChild<QWidget*>(QString::fromLatin1(GetParam().field));
  ASSERT_NE(field, nullptr);
  // A value in the combo boxes: Qt would name them by it.
  if (auto* box = qobject_cast<QComboBox*>(field)) box->setEditText(QStringLiteral("9"));
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(GetParam().accessibleName));
  // Lists and text boxes skip this part. For a combo box the "9" put in above must come back as
  // the value while the name stays the label's text, which shows that the two are kept apart.
  if (qobject_cast<QComboBox*>(field) != nullptr) {
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("9"));
  }
}

// StyCusTxt0 and StyCusTxt7 both expect "Text:", though a QLabel has one buddy at a time and after
// loading it is box 0. The name of box 7 therefore cannot come from the buddy link alone.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldNameTest,
    testing::Values(FieldCase{"StyleList", Loaded<Frm_StyCus>, "StyCusLst", "Styles"},
                    FieldCase{"StyleCaption", Loaded<Frm_StyCus>, "StyCusCmb", "Caption:"},
                    FieldCase{"StyleTextShown", Loaded<Frm_StyCus>, "StyCusTxt0", "Text:"},
                    FieldCase{"StyleTextHidden", Loaded<Frm_StyCus>, "StyCusTxt7", "Text:"},
                    FieldCase{"StampList", Loaded<Frm_StmCus>, "StmCusLst", "Stamps"},
                    FieldCase{"StampCaption", Loaded<Frm_StmCus>, "StmCusCmb", "Caption:"},
                    FieldCase{"LabelSize", Loaded<Frm_Font>, "FontCmb1", "Label Size:"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST_F(FrmBaseTest, TheShownStyleBoxIsTheOneItsLabelLabels) {
  Frm_Base& w = Start();
  Frm_StyCus dialog(w);
  dialog.Form_Load();
  auto* label = dialog.findChild<QLabel*>(QStringLiteral("StyCusLbl2Up"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->buddy(), dialog.StyCusTxt(0));
  // No event loop runs between this call and the next check, so the buddy must move from box 0 to
  // box 3 directly within the row change.
  dialog.findChild<QListWidget*>(QStringLiteral("StyCusLst"))->setCurrentRow(3);
  EXPECT_EQ(label->buddy(), dialog.StyCusTxt(3));
}

}  // namespace
