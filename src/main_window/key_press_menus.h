#pragma once

#include <optional>

class PictureButton;
class QKeyEvent;

// Whether the keys of the menu buttons (F5 to F8, Esc) open their menus at
// the key's first press rather than at its release. On Wayland a compositor
// refuses a pop-up menu opened on a key release (it sees no input to tie the
// pop-up to), and the program cannot tell that it was refused: there the
// menus open at the press. Elsewhere they open at the release, as the
// buttons' own clicks do.
bool MenusOpenAtKeyPress();
void SetMenusOpenAtKeyPressForTest(std::optional<bool> atPress);

// A menu key for `face` where menus open at the press: the first press shows
// the face pressed and opens the menu (over a face that looks released
// again, since the menu takes the key's release); repeats of the held key
// and the release open nothing.
void FeedMenuKeyAtPress(PictureButton& face, const QKeyEvent& event);
