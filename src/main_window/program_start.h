#pragma once

#include <functional>

class Frm_Base;

// The whole program: the application object, the font stand-ins, the main
// window's start-up and the event loop. main() is this call; the start-up
// probes pass `beforeShow`, which runs once start-up is done and just before
// the window is shown. Returns the event loop's result, or 0 at once when
// another copy is running.
int RunPollenNote(int argc, char** argv, const std::function<void(Frm_Base&)>& beforeShow = {});
