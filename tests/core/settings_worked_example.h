#pragma once

#include <string>

#include "core/settings_record.h"
#include "support/temp_dir.h"

// The record that tests/data/worked_example.sav holds: a window at 1200, 900
// of 7200 by 4800 on a 12000 by 9000 screen, calendar format 1, "Terminal"
// 13 points, label size 9, page 1 "メモ", CR LF, "abc".
inline core::SettingsRecord WorkedExampleRecord() {
  core::SettingsRecord r;
  r.BaseLeft = 1200;
  r.BaseTop = 900;
  r.BaseWidth = 7200;
  r.BaseHeight = 4800;
  r.ScreenWidth = 12000;
  r.ScreenHeight = 9000;
  r.CldFormat = 1;
  r.TextFontName = u"Terminal";
  r.TextFontSize = 13;
  r.LabelFontSize = 9;
  r.PageText[0] = u"メモ\r\nabc";
  return r;
}

inline std::string WorkedExampleBytes() {
  return ReadFileBytes(std::string(PN_TEST_DATA_DIR) + "/worked_example.sav");
}
