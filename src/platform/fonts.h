#pragma once

#include <QString>

namespace platform {

// Registers stand-ins for the faces the program names but this platform may
// lack ("Terminal", "ＭＳ ゴシック", "ＭＳ Ｐゴシック"). Fonts keep the names as the
// user or the settings file gave them; only the drawing uses the stand-in.
void RegisterFontSubstitutes();

// The face a font named `face` is drawn in: `face` itself where the platform
// has it, else the first of its registered stand-ins the platform has, else
// `face` (Qt then searches for one itself). A widget given this face instead
// of a lacking one spares Qt's own search for the lacking face's fallbacks,
// which asks the platform's font configuration for a sorted list of every face
// each time. The answer is kept for the life of the process; the names the
// program stores and shows stay the ones the user or the file gave.
QString DrawnFamily(const QString& face);

}  // namespace platform
