#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/replace_access.h"

class QWidget;

// The message for a program folder in which the settings file cannot be
// saved, or nothing when the folder is writable.
std::optional<QString> FolderWarningText(const std::string& dir);

// Tells the user at once, over the shown window, when the pages typed in this
// run could not be saved in the program's folder `dir`.
void WarnIfFolderNotWritable(QWidget* window, const std::string& dir);

// The warning at start about the settings file at `path`, found as `access`
// says, when it has one: a file there that could not be read (this run starts
// empty, and the exit asks before it replaces it), one that cannot be
// replaced, a link to nothing.
std::optional<QString> SettingsFileWarningText(const std::string& path,
                                               const platform::ReplaceAccess& access);
void WarnAboutSettingsFile(QWidget* window, const std::string& path,
                           const platform::ReplaceAccess& access);

// Tells the user when the single-copy claim could not use its own folder
// (`problem`, empty when it could) and fell back to the settings folder.
void WarnIfClaimFolderRefused(QWidget* window, const std::string& problem);
