// The in-process measurements: settings file, code page 932, growth with the
// page. Prints Google Benchmark's table, then one summary line per target.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <iostream>

#include "growth_window.h"
#include "paired.h"
#include "platform/fonts.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication app(qtArgc, argv);
  platform::RegisterFontSubstitutes();

  benchmark::RunSpecifiedBenchmarks();
  bench::ReleaseGrowthWindow();
  benchmark::Shutdown();

  std::cout << '\n';
  bench::PrintSummary(std::cout);
  return 0;
}
