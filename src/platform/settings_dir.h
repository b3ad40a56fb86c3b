#pragma once

#include <optional>
#include <string>

#include "platform/atomic_file.h"

namespace platform {

// What the choice of the settings folder depends on, gathered from the file
// system and the environment by SettingsDir() (and given by tests).
struct SettingsDirFacts {
  std::string programDir;       // the program file's folder, ending in a separator
  bool installed = false;       // the install rules' files stand beside the program's folder
  bool settingsBeside = false;  // a settings file already stands in the program's folder
  std::string dataHome;         // $XDG_DATA_HOME (POSIX) or the local application data (Windows)
  std::string home;             // $HOME (POSIX)
};

// The folder that holds the settings file and the record of unsaved changes,
// ending in the platform's separator. The program's own folder, unless the
// program runs from its installed place with no settings file beside it:
// then the user's data folder, $XDG_DATA_HOME/pollen-note/ (a relative or
// empty $XDG_DATA_HOME counts as unset: ~/.local/share/pollen-note/), or
// pollen-note\ in the local application data on Windows. Without a home
// folder to put it in, the program's folder.
std::string ChooseSettingsDir(const SettingsDirFacts& facts);

// The facts of this run (the program folder as ProgramDir() gives it).
SettingsDirFacts CurrentSettingsDirFacts();

// ChooseSettingsDir(CurrentSettingsDirFacts()): asked by everything that reads
// or writes the settings file, checks its folder or keys the single copy.
std::string SettingsDir();

// Makes the user's data folder `dir` when it is missing, for the owner alone
// (the folders above it as the system makes them). The program's own folder
// is never made nor changed. The system's reason when it cannot be made.
std::optional<FileError> MakeSettingsDir(const std::string& dir);

}  // namespace platform
