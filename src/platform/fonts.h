#pragma once

namespace platform {

// Registers stand-ins for the faces the program names but this platform may
// lack ("Terminal", "ＭＳ ゴシック", "ＭＳ Ｐゴシック"). Fonts keep the names as the
// user or the settings file gave them; only the drawing uses the stand-in.
void RegisterFontSubstitutes();

}  // namespace platform
