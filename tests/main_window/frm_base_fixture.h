/*
 * Gives a test fresh shared state, a program folder of its own and a fixed screen size, hands out
 * the loaded window through Start, and clears the overrides afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/mdl1.h"
#include "core/settings_file.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "platform/program_dir.h"
#include "platform/twips.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

// A main window started from its own program folder, on a 12000 x 9000 twips
// screen (800 x 600 pixels at 15 twips per pixel).
class FrmBaseTest : public testing::Test {
 protected:
  testsupport::Watchdog watchdog_{testsupport::kFileLimit};
  void SetUp() override {
    Mdl1::Reset();
    platform::SetProgramDirForTest(dir_.dirWithSeparator());
    platform::SetScreenSizeForTest(core::TwipSize{12000, 9000});
  }
  void TearDown() override {
    // The window goes first, while the folder and screen it was started with are still set.
    window_.reset();
    platform::SetProgramDirForTest(std::nullopt);
    platform::SetScreenSizeForTest(std::nullopt);
    platform::SetAvailableSizeForTest(std::nullopt);
    platform::SetMonitorsForTest(std::nullopt);
    Mdl1::Reset();
  }

  std::string SettingsPath() const { return dir_.file(core::kSettingsFileName); }

  Frm_Base& Start() {
    // A second call builds the new window before the old one is destroyed; references from earlier
    // calls then dangle.
    window_ = std::make_unique<Frm_Base>();
    EXPECT_TRUE(window_->Form_Load());
    return *window_;
  }

  // Declared before window_, so it is destroyed after it.
  TempDir dir_;
  std::unique_ptr<Frm_Base> window_;
};
