#pragma once

#include <string>
#include <string_view>
#include <vector>

// The window system the program asks Qt for. Placing its windows (the corner
// moves, the saved positions, the calendar beside the main window) needs X:
// Wayland lets no program place its windows. So where the user chose no
// platform (no -platform argument, no QT_QPA_PLATFORM) and an X display is
// there (XWayland on a Wayland desktop), the program runs on X, and on Wayland
// only when X cannot start. The user's own choice always wins.
//
// `args` are the command line's arguments after the program name; the
// environment values are empty when unset. Returns the QT_QPA_PLATFORM value
// to set, or an empty string to leave Qt's own choice.
std::string PlatformToAsk(const std::vector<std::string_view>& args, std::string_view qpaPlatform,
                          std::string_view display);

// Sets QT_QPA_PLATFORM by PlatformToAsk for this process (not on Windows,
// where Qt has one platform plugin); called before the
// QApplication is made.
void ChoosePlatform(int argc, char** argv);
