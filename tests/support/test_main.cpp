#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include "platform/fonts.h"

namespace {
void SetIfUnset(const char* name, const QByteArray& value) {
  if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}
}  // namespace

// One QApplication for the whole test binary: window tests need it, and the
// plain tests do not mind it.
int main(int argc, char** argv) {
  // The tests' environment: windows off screen, no accessibility bridge, and
  // a runtime folder of their own for the single-copy locks of the many test
  // program folders (children started by the tests inherit it).
  SetIfUnset("QT_QPA_PLATFORM", "offscreen");
  SetIfUnset("QT_ACCESSIBILITY", "0");
  SetIfUnset("XDG_RUNTIME_DIR", PN_TEST_RUNTIME_DIR);
#ifdef PN_TEST_FONTCONFIG_FILE
  // The suite's own fonts, whatever the machine or the user has installed or
  // configured: sizes measured from text come out the same everywhere.
  qputenv("FONTCONFIG_FILE", PN_TEST_FONTCONFIG_FILE);
#endif
#ifdef PN_TEST_FONT_DIR
  // Windows: the same font files are the offscreen platform's whole list.
  SetIfUnset("QT_QPA_FONTDIR", PN_TEST_FONT_DIR);
#endif
  QApplication app(argc, argv);
#ifdef PN_TEST_FONT_DIR
  // The generic names as fontconfig's rules resolve them on Linux (the
  // default font is "Sans Serif"); the font list alone would give its first
  // face.
  QFont::insertSubstitution(QStringLiteral("Sans Serif"), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QStringLiteral("Serif"), QStringLiteral("DejaVu Serif"));
  QFont::insertSubstitution(QStringLiteral("Monospace"), QStringLiteral("DejaVu Sans Mono"));
  // Hinted as fontconfig's rules have it on Linux (slight, vertical only):
  // full hinting rounds each advance, and 8 and 9 points then measure alike.
  QFont font = QApplication::font();
  font.setHintingPreference(QFont::PreferVerticalHinting);
  QApplication::setFont(font);
#endif
  platform::RegisterFontSubstitutes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
