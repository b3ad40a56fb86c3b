/*
 * Turns one clock reading into the text of a numbered stamp format and puts it into a text box.
 * TimeStampText prepares the pieces as strings first and then picks the pattern by number.
 * InsertTimeStamp hands it a single reading and inserts only when a text came back.
 */
#include "commands/time_stamp.h"

#include "commands/insert_text.h"

namespace commands {
namespace {

QString Plain(int n) { return QString::number(n); }
// Pads with a leading zero to two digits in base 10, so 5 becomes 05; a longer number is not cut.
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

std::optional<QString> TimeStampText(int format, const platform::LocalTime& t) {
  // The added 100 keeps a negative year within 0..99: 2024 gives 24, while -1 gives -1, then 99.
  const QString yy = TwoDigits(((t.year % 100) + 100) % 100);
  const QString m = Plain(t.month);
  const QString d = Plain(t.day);
  const QString h = Plain(t.hour);
  const QString nn = TwoDigits(t.minute);
  const QString ss = TwoDigits(t.second);
  // The 12-hour clock runs 0..11 in both halves: 12:30 is 0:30 PM.
  const bool pm = t.hour >= 12;
  const QString h12 = Plain(pm ? t.hour - 12 : t.hour);
  const QString p = pm ? QStringLiteral("PM") : QStringLiteral("AM");

  switch (format) {
    case 1:
      return QStringLiteral("%1年%2月%3日").arg(yy, m, d);
    case 2:
      return QStringLiteral("%1/%2/%3").arg(yy, m, d);
    case 3:
      return QStringLiteral("%1/%2/%3").arg(m, d, yy);
    case 4:
      return QStringLiteral("%1時%2分").arg(h, nn);
    case 5:
      return QStringLiteral("%1時%2分%3秒").arg(h, nn, ss);
    case 6:
      return QStringLiteral("%1:%2").arg(h, nn);
    case 7:
      return QStringLiteral("%1:%2.%3").arg(h, nn, ss);
    case 8:
      return QStringLiteral("%1:%2 %3").arg(h12, nn, p);
    case 9:
      return QStringLiteral("%1:%2.%3 %4").arg(h12, nn, ss, p);
    default:
      return std::nullopt;
  }
}

void InsertTimeStamp(QPlainTextEdit& box, int format) {
  // One reading, so hour and minute never come from different moments.
  const std::optional<QString> text = TimeStampText(format, platform::Now());
  if (text) InsertText(box, *text);
}

}  // namespace commands
