#include "platform/end_signals.h"

#include <cstdlib>

#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#endif

namespace platform {

#if !defined(_WIN32)
namespace {

int writeEnd = -1;  // the handler's: read by the watching thread

void OnEndSignal(int signal) {
  // The write may change errno under the code the signal interrupted.
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal);
  // A full pipe already holds a signal the program has yet to read.
  [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
  errno = saved;
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

struct LastResort {
  std::mutex mutex;
  std::chrono::milliseconds wait{0};
  std::function<void()> run;  // empty: no deadline, the program takes its time
};
LastResort& Resort() {
  static LastResort* resort = new LastResort;  // outlives every static, for the thread
  return *resort;
}

// Runs `run` on a thread of its own and waits for it at most `wait`.
void RunWithin(const std::function<void()>& run, std::chrono::milliseconds wait) {
  struct Done {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
  };
  auto done = std::make_shared<Done>();
  std::thread([run, done] {
    run();
    std::lock_guard<std::mutex> lock(done->mutex);
    done->done = true;
    done->changed.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(done->mutex);
  done->changed.wait_for(lock, wait, [&] { return done->done; });
}

// Passes every signal on to the program's pipe, then makes sure the process
// ends: the program normally ends it itself long before the deadline.
void Watch(int fromHandler, int toProgram) {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t n = ::read(fromHandler, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1) return;
    [[maybe_unused]] const ssize_t passed = ::write(toProgram, &byte, 1);
    std::function<void()> run;
    std::chrono::milliseconds wait{0};
    {
      std::lock_guard<std::mutex> lock(Resort().mutex);
      run = Resort().run;
      wait = Resort().wait;
    }
    if (!run) continue;
    std::this_thread::sleep_for(wait);
    RunWithin(run, wait);
    EndBySignal(byte);
  }
}

}  // namespace

int CatchEndSignals() {
  static int readEnd = -1;
  if (readEnd >= 0) return readEnd;
  int fromHandler[2];
  int toProgram[2];
  if (::pipe2(fromHandler, O_CLOEXEC) != 0) return -1;
  if (::pipe2(toProgram, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(fromHandler[0]);
    ::close(fromHandler[1]);
    return -1;
  }
  // The handler never waits on a full pipe.
  ::fcntl(fromHandler[1], F_SETFL, O_NONBLOCK);
  writeEnd = fromHandler[1];
  std::thread(Watch, fromHandler[0], toProgram[1]).detach();
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int s : kEndSignals) ::sigaction(s, &action, nullptr);
  readEnd = toProgram[0];
  return readEnd;
}

void EndWithinDeadline(std::chrono::milliseconds wait, std::function<void()> lastResort) {
  std::lock_guard<std::mutex> lock(Resort().mutex);
  Resort().wait = wait;
  Resort().run = std::move(lastResort);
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
void EndWithinDeadline(std::chrono::milliseconds, std::function<void()>) {}
int TakeEndSignal(int) { return 0; }
void EndBySignal(int signal) { std::_Exit(128 + signal); }

#endif

}  // namespace platform
