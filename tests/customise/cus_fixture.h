#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "core/settings_codec.h"
#include "main_window/frm_base_fixture.h"
#include "platform/twips.h"

// A started main window with styles and stamps in its settings file, for the
// style and stamp dialogs to edit.
class CusDialogTest : public FrmBaseTest {
 protected:
  void SetUp() override {
    FrmBaseTest::SetUp();
    core::SettingsRecord r;
    r.LabelFontSize = 9;
    for (std::size_t i = 0; i < 8; ++i) {
      r.StyleCaption[i] = u"Style " + std::u16string(1, static_cast<char16_t>(u'1' + i));
      r.StyleText[i] =
          u"text " + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u"\r\nline 2";
      r.StampText[i] = u"stamp " + std::u16string(1, static_cast<char16_t>(u'1' + i));
    }
    WriteFileBytes(SettingsPath(), core::EncodeSettings(r).bytes);
    Frm_Base& w = Start();
    w.show();
    initial_ = r;
  }

  // The outer rectangle of a window in twips.
  static core::TwipRect OuterOf(const QWidget& w) {
    const QRect fg = w.frameGeometry();
    return platform::PixelsToTwips(fg.x(), fg.y(), fg.width(), fg.height());
  }
  static core::TwipSize ClientOf(const QWidget& w) {
    return {platform::PixelsToTwipsX(w.width()), platform::PixelsToTwipsY(w.height())};
  }

  // Types into an editable combo box as the user would, key by key.
  static void Type(QComboBox* field, const QString& keys) {
    field->setFocus();
    QTest::keyClicks(field->lineEdit(), keys);
  }

  // The controls Tab visits, in order, from the first one that takes the focus.
  static QStringList TabOrder(const QWidget& window) {
    QStringList names;
    const QWidget* w = &window;
    for (int i = 0; i < 200; ++i) {
      w = w->nextInFocusChain();
      if (w == &window) break;
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) && w->isEnabled() &&
          !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
        names << w->objectName();
    }
    return names;
  }

  core::SettingsRecord initial_;
};
