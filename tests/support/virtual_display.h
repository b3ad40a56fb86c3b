#pragma once

// A private X display for tests that run the real program: an Xvfb server
// on a display number it picks itself, and waiting for what it shows.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

using Clock = std::chrono::steady_clock;
inline constexpr auto kPatience = std::chrono::seconds(30);

// Calls `ready` every 100 ms until it is true or kPatience has passed.
inline bool WaitFor(const std::function<bool()>& ready) {
  const auto end = Clock::now() + kPatience;
  while (Clock::now() < end) {
    if (ready()) return true;
    QThread::msleep(100);
  }
  return ready();
}

// Whether a client can use the display `name` now.
inline bool AcceptsClients(const std::string& name) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(name));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
  return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// An Xvfb server on the first free display; killed with the object.
class VirtualDisplay {
 public:
  // A server that reported its display but does not take a client is
  // replaced by another.
  VirtualDisplay() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      Start();
      if (!name_.empty() && WaitFor([this] { return AcceptsClients(name_); })) return;
      Kill();
      name_.clear();
    }
  }
  ~VirtualDisplay() { Kill(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Empty when the server did not start.
  const std::string& Name() const { return name_; }

  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  void Start() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    // -noreset: without it the server resets whenever its last client leaves
    // (each xdotool call), and a client connecting during the reset is refused.
    std::vector<std::string> args = {"Xvfb",        "-displayfd", "3",   "-screen", "0",
                                     "1024x768x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // Xvfb writes the display number and a line break once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && ::poll(&p, 1, 30000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }

  pid_t pid_ = -1;
  std::string name_;
};

// Runs xdotool on the display `name`; its output, or nothing when it failed.
inline std::optional<QString> Xdotool(const std::string& name, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(name));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(10000) || p.exitCode() != 0) return std::nullopt;
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The visible windows of the program on the display `name` whose title
// matches `pattern` (an empty pattern: all of its windows, pop-up menus
// included).
inline QStringList ProgramWindows(const std::string& name, const QString& pattern) {
  QStringList args = {QStringLiteral("search"), QStringLiteral("--onlyvisible")};
  if (pattern.isEmpty())
    args << QStringLiteral("--class") << QStringLiteral("pollen-note");
  else
    args << QStringLiteral("--name") << pattern;
  const std::optional<QString> out = Xdotool(name, args);
  if (!out || out->isEmpty()) return {};
  return out->split(QLatin1Char('\n'));
}

}  // namespace testsupport
