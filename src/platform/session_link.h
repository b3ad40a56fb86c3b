#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The program's own connection to the X session manager (XSMP, through libSM
// and libICE). Qt's own session client is kept off (TakeSessionManagerAddress
// before the application object is made): it does not tell a checkpoint from
// a shut-down, asks for interaction at checkpoints too, and leaves libICE's
// default IO error handler, which ends the process, in place.

// The manager's address (SESSION_MANAGER), removed from the environment so
// that Qt does not register the program a second time. Empty when there is
// no session manager.
std::string TakeSessionManagerAddress();

struct SessionSaveRequest {
  bool shutdown = false;
  bool interactionAllowed = false;  // interact style "any" (errors only counts as none)
  bool fast = false;
};

class SessionLink {
 public:
  struct Calls {
    std::function<void(const SessionSaveRequest&)> saveYourself;
    std::function<void()> interact;  // the turn to interact, granted
    std::function<void()> die;
    std::function<void()> shutdownCancelled;
  };

  // Registers with the manager at `address` as a new client, the restart
  // hint "never" sent at once. Null (and the reason in `error`) when it
  // cannot.
  static std::unique_ptr<SessionLink> Open(const std::string& address, Calls calls,
                                           std::string* error);
  ~SessionLink();
  SessionLink(const SessionLink&) = delete;
  SessionLink& operator=(const SessionLink&) = delete;

  // The connection's descriptor, to watch for messages.
  int Descriptor() const;
  // Handles the messages that have come, calling the calls. False once the
  // connection is gone (an IO error; it is then closed here).
  bool ProcessMessages();

  // How the manager may start the program again: `program` (absolute) with
  // no arguments, and never on its own.
  void SendProperties(const std::string& program);
  // Asks for the turn to interact; false when the request could not be sent.
  bool RequestInteraction();
  void InteractionDone();
  void SaveDone(bool success);
  // Leaves the session; the link does nothing after it.
  void Close();
  bool IsOpen() const;

  struct State;

 private:
  explicit SessionLink(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform
