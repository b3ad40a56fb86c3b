#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "core/session_steps.h"

class Frm_Base;
class QSocketNotifier;

namespace platform {
class SessionLink;
struct SessionSaveRequest;
}  // namespace platform

// The program as a client of the desktop's session manager. At a logout's
// save request the recovery record is made current and durable first; where
// the manager lets the program interact, the exit's save question is asked
// in its turn, from the event loop, before the order to end; its OK and
// Cancel end the program as at every exit, after telling the manager. A
// checkpoint, or a logout that allows no interaction, asks nothing and is
// answered at once. The order to end (or the manager lost during a logout)
// ends the program at once with the record kept, which the next start
// offers. Without a session manager this does nothing.
class SessionClient : public QObject {
  Q_OBJECT
 public:
  // `address`: platform::TakeSessionManagerAddress(), taken before the
  // application object was made.
  SessionClient(Frm_Base& base, const std::string& address);
  ~SessionClient() override;

  bool Registered() const;
  // A normal end (saved or not): tells a manager that waits for the program
  // that it is done, before the program goes.
  void AtNormalEnd();

 private:
  void ReadMessages();
  void SaveYourself(const platform::SessionSaveRequest& request);
  void Interact();
  void ShutdownCancelled();
  // The order to end, or the manager lost during a logout.
  [[noreturn]] void EndAtOnce();
  void Act(core::SessionAction action);
  void AskInTurn();
  // The manager waits no longer: the turn (if any) and the save are done.
  void Done(bool success);
  core::SaveQuestion QuestionNow() const;
  bool OtherDialogOpen() const;
  void BringForward();

  Frm_Base& base_;
  std::unique_ptr<platform::SessionLink> link_;
  QSocketNotifier* notifier_ = nullptr;
  std::string program_;
  core::SessionSave save_ = core::SessionSave::Checkpoint;
  bool saveAnswered_ = true;   // the last save request has had its done
  bool shutdownUnderWay_ = false;  // a shut-down's save request, not cancelled
  bool waitingForTurn_ = false;
  bool interacting_ = false;
  bool questionOpen_ = false;  // the question opened in the manager's turn
  bool withdrawn_ = false;
};
