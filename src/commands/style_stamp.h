#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace commands {

// Inserts the text of style 1..8 (StyleText of the settings record, line
// breaks included). An unknown style number leaves the box alone.
void InsertStyle(QPlainTextEdit& box, int number);

// Inserts a stamp: its menu caption exactly as shown there, "&" included.
void InsertStamp(QPlainTextEdit& box, const QString& caption);

}  // namespace commands
