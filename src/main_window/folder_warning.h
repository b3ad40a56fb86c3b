#pragma once

#include <QString>
#include <optional>
#include <string>

class QWidget;

// The message for a program folder in which the settings file cannot be
// saved, or nothing when the folder is writable.
std::optional<QString> FolderWarningText(const std::string& dir);

// Tells the user at once, over the shown window, when the pages typed in this
// run could not be saved in the program's folder `dir`.
void WarnIfFolderNotWritable(QWidget* window, const std::string& dir);
