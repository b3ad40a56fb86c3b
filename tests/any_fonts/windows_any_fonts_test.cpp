// Every window of the program, built with whatever fonts this machine has
// (this test program runs without the suite's own font configuration), and
// checked for what must hold with any fonts: every label, caption and field
// at least as large as its text needs in its own font, no two controls on one
// another, each window's controls inside it, and the dialogs that open centred
// centred on the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calendar/frm_cld.h"
#include "confirm/frm_del.h"
#include "core/settings_codec.h"
#include "customise/frm_stmcus.h"
#include "customise/frm_stycus.h"
#include "dialogs/frm_font.h"
#include "dialogs/frm_ver.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base_fixture.h"

namespace {

// The text a control shows, without the mnemonic marks of its caption.
QString ShownText(const QWidget& w) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(&w))
    text = label->text();
  else if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
    text = button->text();
  else if (const auto* combo = qobject_cast<const QComboBox*>(&w))
    text = combo->currentText();
  else if (const auto* edit = qobject_cast<const QLineEdit*>(&w))
    text = edit->text();
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text;
}

bool Checked(const QWidget& w) {
  return qobject_cast<const QLabel*>(&w) != nullptr ||
         qobject_cast<const QAbstractButton*>(&w) != nullptr ||
         qobject_cast<const QComboBox*>(&w) != nullptr ||
         qobject_cast<const QLineEdit*>(&w) != nullptr;
}

std::string Name(const QWidget& w) {
  return w.objectName().isEmpty() ? std::string(w.metaObject()->className())
                                  : w.objectName().toStdString();
}

// The controls of `window` that are shown, each with its rectangle in the
// window's client coordinates. A combo box's own line edit is part of it.
std::vector<const QWidget*> ShownControls(const QWidget& window) {
  std::vector<const QWidget*> shown;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || w->isWindow() || !Checked(*w)) continue;
    if (qobject_cast<const QComboBox*>(w->parentWidget()) != nullptr) continue;
    shown.push_back(w);
  }
  return shown;
}

QRect InWindow(const QWidget& w, const QWidget& window) {
  return QRect(w.mapTo(&window, QPoint(0, 0)), w.size());
}

// A raised label pair (a label and its light twin behind it, a pixel or so
// apart) is drawn on one another on purpose.
bool RaisedPair(const QWidget& a, const QWidget& b) {
  const auto* la = qobject_cast<const QLabel*>(&a);
  const auto* lb = qobject_cast<const QLabel*>(&b);
  if (la == nullptr || lb == nullptr || la->text() != lb->text()) return false;
  const QPoint d = la->pos() - lb->pos();
  return std::abs(d.x()) <= 2 && std::abs(d.y()) <= 2 && la->size() == lb->size();
}

// Whether a label holds another control: a frame label drawn round a group.
bool Encloses(const QWidget& outer, const QWidget& inner, const QWidget& window) {
  return ShownText(outer).isEmpty() && InWindow(outer, window).contains(InWindow(inner, window));
}

bool Field(const QWidget& w) {
  return qobject_cast<const QComboBox*>(&w) != nullptr || qobject_cast<const QLineEdit*>(&w) != nullptr;
}

std::string Described(const QWidget& w) {
  return Name(w) + " \"" + ShownText(w).toStdString() + "\", " + w.font().family().toStdString() +
         " " + std::to_string(w.font().pointSize()) + " pt";
}

// A field at least as high as a line of its font and the field's frame above
// and below it, empty or not.
void ExpectFieldsFit(const QWidget& window) {
  for (const QWidget* w : ShownControls(window)) {
    if (!Field(*w)) continue;
    SCOPED_TRACE(Described(*w));
    const QStyle::PixelMetric frame = qobject_cast<const QComboBox*>(w) != nullptr
                                          ? QStyle::PM_ComboBoxFrameWidth
                                          : QStyle::PM_DefaultFrameWidth;
    EXPECT_GE(w->height(), w->fontMetrics().height() + 2 * w->style()->pixelMetric(frame, nullptr, w));
  }
}

// Each control at least as large as the text it shows needs in its own font
// (the text's own extent: a line drawn in a fallback face measures by that
// face).
void ExpectTextFits(const QWidget& window) {
  ExpectFieldsFit(window);
  for (const QWidget* w : ShownControls(window)) {
    const QString text = ShownText(*w);
    const QFontMetrics fm(w->font());
    SCOPED_TRACE(Described(*w));
    const bool field = Field(*w);
    if (text.isEmpty()) continue;
    const QRect needed = fm.boundingRect(QRect(), Qt::TextExpandTabs, text);
    EXPECT_GE(w->height(), needed.height());
    if (!field) {
      EXPECT_GE(w->width(), needed.width());
    }
  }
}

void ExpectNothingOnAnother(const QWidget& window) {
  const std::vector<const QWidget*> shown = ShownControls(window);
  const QRect client(QPoint(0, 0), window.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const QWidget& a = *shown[i];
    EXPECT_TRUE(client.contains(InWindow(a, window)))
        << Name(a) << " reaches outside its window";
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const QWidget& b = *shown[j];
      if (RaisedPair(a, b) || Encloses(a, b, window) || Encloses(b, a, window)) continue;
      EXPECT_FALSE(InWindow(a, window).intersects(InWindow(b, window)))
          << Name(a) << " and " << Name(b) << " lie on one another";
    }
  }
}

// The outer window centred on the screen, to a pixel of rounding.
void ExpectCentred(const QWidget& window) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect outer = window.frameGeometry();
  EXPECT_LE(std::abs(2 * (outer.x() - screen.x()) + outer.width() - screen.width()), 2)
      << "left " << outer.x() << ", width " << outer.width();
  EXPECT_LE(std::abs(2 * (outer.y() - screen.y()) + outer.height() - screen.height()), 2)
      << "top " << outer.y() << ", height " << outer.height();
}

// A started main window with styles, stamps and page text to show, at a
// label size given by the test.
class AnyFontsTest : public FrmBaseTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    FrmBaseTest::SetUp();
    // The windows measure the screen they are on, not the fixture's.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    platform::SetScreenSizeForTest(core::TwipSize{platform::PixelsToTwipsX(screen.width()),
                                                  platform::PixelsToTwipsY(screen.height())});
    core::SettingsRecord r;
    r.LabelFontSize = static_cast<std::int16_t>(GetParam());
    r.CldLeft = -1;  // no place of its own: the calendar opens centred
    r.CldTop = -1;
    for (std::size_t i = 0; i < 8; ++i) {
      r.StyleCaption[i] = u"スタイル " + std::u16string(1, static_cast<char16_t>(u'1' + i));
      r.StyleText[i] = u"本文 line 2";
      r.StampText[i] = u"スタンプ " + std::u16string(1, static_cast<char16_t>(u'1' + i));
    }
    WriteFileBytes(SettingsPath(), core::EncodeSettings(r).bytes);
    Start().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // Shows a window as its opening does, without its modal loop: the test
  // looks and closes it.
  static void Show(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
  }

  static void ExpectHolds(const QWidget& window, bool centred) {
    SCOPED_TRACE(window.windowTitle().toStdString());
    ExpectTextFits(window);
    ExpectNothingOnAnother(window);
    if (centred) {
      ExpectCentred(window);
    }
  }

  MessageRecorder messages_;
};

TEST_P(AnyFontsTest, MainWindow) { ExpectHolds(*window_, false); }

TEST_P(AnyFontsTest, Calendar) {
  window_->Menus().MnuTxtCld->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Frm_Cld* calendar = nullptr;
  for (Frm_Cld* c : window_->findChildren<Frm_Cld*>())
    if (!c->Closed()) calendar = c;
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar));
  ExpectHolds(*calendar, true);
}

TEST_P(AnyFontsTest, StyleDialog) {
  Frm_StyCus dialog(*window_);
  dialog.Form_Load();
  Show(dialog);
  ExpectHolds(dialog, true);
}

TEST_P(AnyFontsTest, StampDialog) {
  Frm_StmCus dialog(*window_);
  dialog.Form_Load();
  Show(dialog);
  ExpectHolds(dialog, true);
}

TEST_P(AnyFontsTest, LabelSizeDialog) {
  Frm_Font dialog(window_.get());
  dialog.Form_Load();
  Show(dialog);
  ExpectHolds(dialog, true);
}

TEST_P(AnyFontsTest, VersionDialog) {
  Frm_Ver dialog(window_.get());
  dialog.Form_Load();
  Show(dialog);
  ExpectHolds(dialog, true);
}

// The exit's save question (mode 4) and the delete question for this page
// (mode 1).
TEST_P(AnyFontsTest, SaveAndDeleteQuestions) {
  for (const int mode : {4, 1}) {
    SCOPED_TRACE(mode);
    Mdl1::State().ConfirmMode = static_cast<std::uint8_t>(mode);
    Frm_Del dialog(*window_, nullptr);
    dialog.Form_Load();
    Show(dialog);
    ExpectHolds(dialog, true);
  }
}

// At the largest label size the windows of a fixed size in units overflow by
// design, but the fields of the dialogs that size to their controls grow with
// their font.
class AnyFontsLargestTest : public AnyFontsTest {};

TEST_P(AnyFontsLargestTest, FieldsGrowWithTheirFont) {
  Frm_StyCus style(*window_);
  style.Form_Load();
  Show(style);
  ExpectFieldsFit(style);
  Frm_StmCus stamp(*window_);
  stamp.Form_Load();
  Show(stamp);
  ExpectFieldsFit(stamp);
  Frm_Font label(window_.get());
  label.Form_Load();
  Show(label);
  ExpectFieldsFit(label);
}

INSTANTIATE_TEST_SUITE_P(LargestLabelSize, AnyFontsLargestTest, testing::Values(18));

// The smallest label size the dialog takes, and the one of a first start.
// (Larger sizes overflow the windows of a fixed size in units by design: their
// buttons and labels keep the window's size while the text grows.)
INSTANTIATE_TEST_SUITE_P(LabelSizes, AnyFontsTest, testing::Values(1, 9));

}  // namespace
