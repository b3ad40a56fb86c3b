#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <optional>

#include "platform/clock.h"

namespace commands {

inline constexpr int kTimeStampFormatCount = 9;

// The text of time stamp format 1..9 (the Time menu's items in order) for one
// clock reading; std::nullopt for any other format number.
std::optional<QString> TimeStampText(int format, const platform::LocalTime& time);

// Reads the clock once and inserts the stamp of that format. An unknown format
// number leaves the box alone.
void InsertTimeStamp(QPlainTextEdit& box, int format);

}  // namespace commands
