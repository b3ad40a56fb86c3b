#pragma once

#include <QAccessible>

class QLabel;
class QWidget;

// What screen readers see of the program's windows. Qt would present a
// top-level QWidget as a nameless filler and list every child widget, the
// lines and light twins drawn only for the look among them; these helpers
// make the tree read as the windows are used.

// Presents `window` as a window of `role` (QAccessible::Window: a frame,
// QAccessible::Dialog: a dialog), named by its title. Its children drawn
// only for the look (see LeaveOutOfAccessibleTree) are not listed.
void PresentAccessibleWindow(QWidget* window, QAccessible::Role role);

// Marks a child of a window as drawn only for the look (a frame line, the
// light twin of a raised label, a hidden measuring label, a picture of text
// that a named control already says): its window does not list it.
void LeaveOutOfAccessibleTree(QWidget* widget);
bool LeftOutOfAccessibleTree(const QWidget* widget);

// Names `field` by the label beside it: the label's text as the field's
// accessible name, and the label as its buddy (a screen reader's
// "labelled by"). The combo boxes of the windows given to
// PresentAccessibleWindow, which Qt names by their text on this platform, are
// named so as well.
void NameByLabel(QWidget* field, QLabel* label);
