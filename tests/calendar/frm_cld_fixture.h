#pragma once

#include <QCoreApplication>
#include <QTest>

#include "calendar/frm_cld.h"
#include "core/settings_codec.h"
#include "main_window/frm_base_fixture.h"
#include "platform/clock.h"

// A main window on its 12000 x 9000 twips screen whose clock stands at
// 5 July 1997 (the 1st is a Tuesday: day d in cell d + 1).
class FrmCldTest : public FrmBaseTest {
 protected:
  void SetUp() override {
    FrmBaseTest::SetUp();
    platform::SetClockForTest(platform::LocalTime{1997, 7, 5, 9, 30, 0});
  }
  void TearDown() override {
    platform::SetClockForTest(std::nullopt);
    FrmBaseTest::TearDown();
  }

  // Starts from a settings file holding `record`.
  Frm_Base& StartWith(const core::SettingsRecord& record) {
    WriteFileBytes(SettingsPath(), core::EncodeSettings(record).bytes);
    return Start();
  }

  // The calendar window while it is open, or nullptr. A closed window is
  // released first.
  static Frm_Cld* Cld(Frm_Base& w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (Frm_Cld* c : w.findChildren<Frm_Cld*>())
      if (!c->Closed()) return c;
    return nullptr;
  }

  template <typename T = QWidget>
  static T* Control(Frm_Cld& c, const QString& name) {
    T* control = c.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
  }
};
