#pragma once

#include <QIcon>
#include <vector>

// The program takes no command line of its own; of what it is given only the
// program name and Qt's own style choice ("-style NAME", "-style=NAME", also
// with two dashes) reach Qt.
class QtArguments {
 public:
  QtArguments(int argc, char** argv);
  int& argc() { return argc_; }
  char** argv() { return kept_.data(); }
  bool StyleGiven() const { return styleGiven_; }

 private:
  std::vector<char*> kept_;
  int argc_ = 0;
  bool styleGiven_ = false;
};

// The program's look: Qt's built-in "Windows" style, whose bevelled push
// buttons, scroll bars and menus match the bevelled pictures and frames,
// unless the user chose a style for Qt (the -style argument or
// QT_STYLE_OVERRIDE); the program icon on every window; the desktop file name.
void ApplyProgramLook(bool styleGiven);

// The program icon at the sizes a window's icon is drawn in on screens of
// this pixel ratio: 16 to 64 pixels, and above that the first size that is
// at least 64 x the ratio.
QIcon ProgramIcon(qreal pixelRatio);
