/*
 * Turns end signals into bytes in a process-wide pipe: CatchEndSignals makes the pipe and installs
 * the handler, TakeEndSignal takes out one number per call, and EndBySignal restores the default
 * action before raising the signal again.
 */
#include "platform/end_signals.h"

#include <cstdlib>

#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace platform {

#if !defined(_WIN32)
namespace {

int writeEnd = -1;

void OnEndSignal(int signal) {
  // The write may change errno under the code the signal interrupted.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  // A full pipe already holds a signal the program has yet to read.
  [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
  errno = saved;
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

}  // namespace

int CatchEndSignals() {
  static int readEnd = -1;
  if (readEnd >= 0) return readEnd;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  // Set before the handlers are installed, since a signal may arrive at once.
  writeEnd = fds[1];
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int s : kEndSignals) ::sigaction(s, &action, nullptr);
  readEnd = fds[0];
  return readEnd;
}

int TakeEndSignal(int readEnd) {
  unsigned char byte = 0;
  ssize_t n = 0;
  do {
    n = ::read(readEnd, &byte, 1);
  } while (n < 0 && errno == EINTR);
  // An empty pipe gives -1 (EAGAIN), hence 0.
  return n == 1 ? byte : 0;
}

void EndBySignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  // While blocked, a raised signal would only stay pending.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  // SIGTERM (15) gives 143, as shells report it.
  std::_Exit(128 + signal);  // only if the signal did not end the process
}

#else

int CatchEndSignals() { return -1; }
int TakeEndSignal(int) { return 0; }
void EndBySignal(int signal) { std::_Exit(128 + signal); }

#endif

}  // namespace platform
