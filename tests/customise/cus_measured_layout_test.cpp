#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/mdl1.h"
#include "customise/cus_fields.h"
#include "customise/cus_fixture.h"
#include "customise/cus_pictures.h"
#include "customise/frm_stmcus.h"
#include "customise/frm_stycus.h"
#include "customise/stm_cus_layout.h"
#include "customise/sty_cus_layout.h"
#include "dialogs/line_element.h"
#include "dialogs/secondary_look.h"
#include "main_window/page_box.h"
#include "main_window/picture_button/picture_button.h"
#include "platform/twips.h"

// The shown style and stamp dialogs against their layouts, computed from
// sizes this test measures on widgets of its own: the label texts and the
// caption field at the label size, the unit image, the pictures. A
// measurement the window takes at the wrong size or hands to the wrong place
// moves a control away from where these layouts put it.

namespace {

core::TwipSize TwipsOf(QSize pixels) {
  return {platform::PixelsToTwipsX(pixels.width()), platform::PixelsToTwipsY(pixels.height())};
}

// A label text at `points`, measured as the dialogs' raised labels size
// themselves.
core::TwipSize MeasuredLabel(const QString& text, int points) {
  QLabel label(text);
  label.setTextFormat(Qt::PlainText);
  SetPointSize(&label, points);
  return TwipsOf(label.sizeHint());
}

// The caption field's height at `points`: what an editable field of that size
// needs, never below the height it is created with.
int MeasuredFieldHeight(int points) {
  QComboBox field;
  field.setEditable(true);
  SetPointSize(&field, points);
  return customise::CaptionFieldHeight(customise::CaptionFieldFontNeeds(field));
}

core::TwipSize MeasuredPicture(const QString& name) {
  return TwipsOf(StyCusPicture(name).deviceIndependentSize().toSize());
}

// The unit image is 10 x 10 pixels.
core::TwipSize MeasuredUnit() {
  return {platform::PixelsToTwipsX(10), platform::PixelsToTwipsY(10)};
}

template <class T = QWidget>
T* Control(const QWidget& window, const char* name) {
  T* w = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

void ExpectFrame(const QWidget& window, const std::array<core::TwipLine, 4>& lines) {
  for (int i = 0; i < 4; ++i) {
    const auto* lin = window.findChild<LineElement*>(QStringLiteral("Lin%1").arg(i + 1));
    ASSERT_NE(lin, nullptr) << i;
    EXPECT_TRUE(lin->Line() == lines[static_cast<std::size_t>(i)]) << i;
  }
}

class CusMeasuredLayoutTest : public CusDialogTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CusDialogTest::SetUp();
    Mdl1::State().Settings.LabelFontSize = static_cast<std::int16_t>(GetParam());
  }
  template <class Dialog>
  std::unique_ptr<Dialog> Open() {
    auto dialog = std::make_unique<Dialog>(*window_);
    dialog->Form_Load();
    dialog->show();
    QTest::qWait(10);
    return dialog;
  }
};

TEST_P(CusMeasuredLayoutTest, StyleDialogControlsStandWhereTheLayoutOfTheMeasuredSizesPutsThem) {
  const int points = GetParam();
  const auto d = Open<Frm_StyCus>();
  customise::StyCusMeasures m;
  m.captionLabel = MeasuredLabel(QStringLiteral("Caption:"), points);
  m.textLabel = MeasuredLabel(QStringLiteral("Text:"), points);
  m.fieldHeight = MeasuredFieldHeight(points);
  m.del = MeasuredPicture(QStringLiteral("Del_Up"));
  m.import = MeasuredPicture(QStringLiteral("Input_Up"));
  // Unlike sizes: the two labels handed to each other's place would show.
  ASSERT_NE(m.captionLabel.width, m.textLabel.width);
  const core::TwipSize client = ClientOf(*d);
  const customise::StyCusLayout l =
      customise::RelayoutStyCus(customise::LayoutStyCus(MeasuredUnit(), client, m), client);

  EXPECT_EQ(Control(*d, "StyCusCom1")->geometry(), PixelRect(l.ok));
  EXPECT_EQ(Control(*d, "StyCusCom2")->geometry(), PixelRect(l.cancel));
  EXPECT_EQ(Control(*d, "StyCusLst")->geometry(), PixelRect(l.list));
  EXPECT_EQ(Control(*d, "StyCusLbl1Up")->geometry(), PixelRect(l.caption.up));
  EXPECT_EQ(Control(*d, "StyCusCmb")->geometry(), PixelRect(l.field));
  EXPECT_EQ(Control(*d, "StyCusLbl2Up")->geometry(), PixelRect(l.text.up));
  EXPECT_EQ(Control(*d, "StyCusComDel")->geometry(), PixelRect(l.del));
  EXPECT_EQ(Control(*d, "StyCusComIn")->geometry(), PixelRect(l.import));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d->StyCusTxt(i)->geometry(), PixelRect(l.boxes)) << i;
  ExpectFrame(*d, l.frame);
  d->StyCusCom2_Click();
}

TEST_P(CusMeasuredLayoutTest, StampDialogControlsStandWhereTheLayoutOfTheMeasuredSizesPutsThem) {
  const int points = GetParam();
  const auto d = Open<Frm_StmCus>();
  const core::TwipSize unit = MeasuredUnit();
  const core::TwipSize client = customise::StmCusClientSize(unit);
  const customise::StmCusLayout l = customise::LayoutStmCus(
      unit, client, MeasuredLabel(QStringLiteral("Caption:"), points), MeasuredFieldHeight(points));

  EXPECT_EQ(d->size(), PixelRect({0, 0, client.width, client.height}).size());
  EXPECT_EQ(Control(*d, "StmCusLst")->geometry(), PixelRect(l.list));
  EXPECT_EQ(Control(*d, "StmCusLblUp")->geometry(), PixelRect(l.label.up));
  EXPECT_EQ(Control(*d, "StmCusCmb")->geometry(), PixelRect(l.field));
  EXPECT_EQ(Control(*d, "StmCusCom1")->geometry(), PixelRect(l.ok));
  EXPECT_EQ(Control(*d, "StmCusCom2")->geometry(), PixelRect(l.cancel));
  ExpectFrame(*d, l.frame);
  d->StmCusCom2_Click();
}

INSTANTIATE_TEST_SUITE_P(LabelSizes, CusMeasuredLayoutTest, testing::Values(9, 14));

}  // namespace
