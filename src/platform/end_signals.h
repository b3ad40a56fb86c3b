#pragma once

#include <chrono>
#include <functional>

namespace platform {

// The signals that ask a program to end (SIGTERM, SIGHUP, SIGINT on POSIX),
// caught so that the program can keep what it holds before it goes. The
// handler does nothing but write the signal's number into a pipe: the
// program reads it in its own event loop.
//
// Returns the pipe's read end (non-blocking), or -1 when the signals are not
// caught (no pipe, or a platform without them). Called once per process;
// later calls return the same descriptor.
int CatchEndSignals();

// Makes an end signal end the process even while the program cannot take it
// from the pipe (its user-interface thread stuck in a file call): a thread of
// its own sees every signal as it comes; when the process is still there
// `wait` later, it runs `lastResort` on another thread, waits for that at most
// `wait` too, and ends the process by the signal. `lastResort` runs while the
// rest of the program may be in any state: it touches only what it guards
// itself. Set once, after CatchEndSignals.
void EndWithinDeadline(std::chrono::milliseconds wait, std::function<void()> lastResort);

// The number of a signal that has come through the pipe, or 0 when none.
int TakeEndSignal(int readEnd);

// Ends the process the way `signal` ends it when not caught, so that whoever
// started the program sees that it was ended by that signal.
[[noreturn]] void EndBySignal(int signal);

}  // namespace platform
