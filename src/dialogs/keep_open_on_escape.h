#pragma once

class QDialog;

// Esc does nothing in `dialog`: its only ways out are its buttons and its
// close box (a dialog would otherwise take Esc as Cancel, and at the exit
// Cancel ends the program without saving).
void KeepOpenOnEscape(QDialog* dialog);
