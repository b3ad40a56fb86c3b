#include <gtest/gtest.h>

#include <QApplication>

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
  QApplication app(argc, argv);
  platform::RegisterFontSubstitutes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
