#include "main_window/platform_choice.h"

#include <QByteArray>
#include <QtGlobal>

std::string PlatformToAsk(const std::vector<std::string_view>& args, std::string_view qpaPlatform,
                          std::string_view display) {
  if (!qpaPlatform.empty() || display.empty()) return {};
  for (std::string_view arg : args) {
    // Qt takes its options with one dash or two, the value apart or after '='.
    if (arg.substr(0, 2) == "--") arg.remove_prefix(1);
    if (arg == "-platform" || arg.substr(0, 10) == "-platform=") return {};
  }
  // X first; Wayland where the X display cannot be reached.
  return "xcb;wayland";
}

void ChoosePlatform([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifndef _WIN32
  // Windows has one platform plugin, which Qt picks itself; DISPLAY is set
  // there only by wine and names no display Qt could use.
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const std::string platform = PlatformToAsk(args, qgetenv("QT_QPA_PLATFORM").toStdString(),
                                             qgetenv("DISPLAY").toStdString());
  if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
#endif
}
