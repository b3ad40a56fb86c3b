#include "main_window/session_client.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "customise/frm_stmcus.h"
#include "customise/frm_stycus.h"
#include "main_window/frm_base.h"
#include "main_window/recovery_record.h"
#include "platform/session_link.h"

using core::SessionAction;

namespace {

// An open style or stamp editor is committed (its OK) before the program can
// no longer keep what it shows: the save question then saves it, and an end
// without the question keeps it in the recovery record.
void CommitOpenEditors() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (auto* sty = qobject_cast<Frm_StyCus*>(w))
      sty->StyCusCom1_Click();
    else if (auto* stm = qobject_cast<Frm_StmCus*>(w))
      stm->StmCusCom1_Click();
  }
}

}  // namespace

SessionClient::SessionClient(Frm_Base& base, const std::string& address)
    : base_(base) {
  if (address.empty()) return;
  platform::SessionLink::Calls calls;
  calls.saveYourself = [this](const platform::SessionSaveRequest& r) { SaveYourself(r); };
  calls.interact = [this] { Interact(); };
  calls.die = [this] { EndAtOnce(); };
  calls.shutdownCancelled = [this] { ShutdownCancelled(); };
  std::string error;
  link_ = platform::SessionLink::Open(address, std::move(calls), &error);
  if (!link_) {
    std::fprintf(stderr, "pollen-note: not a session client: %s\n", error.c_str());
    return;
  }
  // The program takes no command line: it is started again, if at all, by
  // its own path alone.
  program_ = QCoreApplication::applicationFilePath().toStdString();
  notifier_ = new QSocketNotifier(link_->Descriptor(), QSocketNotifier::Read, this);
  // The notifier runs in any event loop, the question's included.
  connect(notifier_, &QSocketNotifier::activated, this, &SessionClient::ReadMessages);
}

SessionClient::~SessionClient() = default;

bool SessionClient::Registered() const { return link_ && link_->IsOpen(); }

void SessionClient::ReadMessages() {
  if (!link_ || link_->ProcessMessages()) return;
  notifier_->setEnabled(false);
  // A manager gone during a logout would have ended the program: it ends
  // as at the order to end. At any other time the program runs on alone.
  if (shutdownUnderWay_) EndAtOnce();
  std::fputs("pollen-note: the session manager has gone; running on without it\n", stderr);
}

void SessionClient::SaveYourself(const platform::SessionSaveRequest& request) {
  // Sent again at every save request, as the manager may have dropped them.
  link_->SendProperties(program_);
  save_ = request.shutdown ? core::SessionSave::Shutdown : core::SessionSave::Checkpoint;
  saveAnswered_ = false;
  if (request.shutdown) {
    shutdownUnderWay_ = true;
    base_.SetSessionEnding(true);
  }
  // Durable before anything else: whatever comes next, the record holds
  // every character. Its failures are told by the next write that reports.
  base_.Recovery().Flush(false);
  // A fast save has no time for a question.
  const auto interaction = request.interactionAllowed && !request.fast
                               ? core::SessionInteraction::Allowed
                               : core::SessionInteraction::NotAllowed;
  Act(core::DecideSessionStep(save_, interaction, QuestionNow(), OtherDialogOpen()));
}

void SessionClient::Interact() {
  const core::SaveQuestion question = QuestionNow();
  waitingForTurn_ = false;
  interacting_ = true;
  Act(core::DecideSessionStep(save_, core::SessionInteraction::Granted, question,
                              OtherDialogOpen()));
}

void SessionClient::ShutdownCancelled() {
  shutdownUnderWay_ = false;
  base_.SetSessionEnding(false);
  const core::SaveQuestion question = QuestionNow();
  waitingForTurn_ = false;
  Act(core::DecideSessionStep(save_, core::SessionInteraction::Cancelled, question,
                              OtherDialogOpen()));
}

void SessionClient::Act(SessionAction action) {
  switch (action) {
    case SessionAction::AnswerAndRunOn:
    case SessionAction::AnswerAndAwaitEnd:
      Done(true);
      break;
    case SessionAction::RequestTurn:
      waitingForTurn_ = link_->RequestInteraction();
      if (!waitingForTurn_) Done(true);
      break;
    case SessionAction::AskQuestion:
    case SessionAction::AskAboveDialog:
      // Out of the manager's callback: the question runs in the event loop.
      QTimer::singleShot(0, this, &SessionClient::AskInTurn);
      break;
    case SessionAction::LetOwnQuestionAnswer:
      // Its OK or Cancel ends the program, which says done (AtNormalEnd);
      // an OK whose save failed leaves the program running: done then.
      BringForward();
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("Frm_Del") || !w->isVisible()) continue;
        connect(w, &QObject::destroyed, this, [this] {
          QTimer::singleShot(0, this, [this] {
            if (interacting_ && !base_.Ending() && !base_.AskingToSave()) Done(false);
          });
        });
      }
      break;
    case SessionAction::WithdrawAndRunOn:
      withdrawn_ = true;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->objectName() == QLatin1String("Frm_Del"))
          d->reject();
      Done(true);
      break;
    case SessionAction::Nothing:
      break;
  }
}

void SessionClient::AskInTurn() {
  if (!interacting_ || base_.Ending()) return;
  CommitOpenEditors();
  BringForward();
  questionOpen_ = true;
  withdrawn_ = false;
  const Frm_Del::Answer answer = base_.AskToSave();
  questionOpen_ = false;
  // OK and Cancel have ended the program by now, telling the manager.
  if (withdrawn_ || base_.Ending()) return;
  // The dialog's close box ends the program without saving, as at every exit.
  if (answer == Frm_Del::Answer::CloseBox) {
    base_.EndProgram();
    return;
  }
  // OK whose save failed: the user has been told, the record is kept, and
  // the order to end will end the program.
  Done(false);
}

void SessionClient::BringForward() {
  // A pop-up menu would take the question's keys and clicks.
  for (int i = 0; i < 8 && QApplication::activePopupWidget() != nullptr; ++i)
    QApplication::activePopupWidget()->close();
  // Restoring the main window brings the calendar back with it.
  if (base_.isMinimized()) base_.setWindowState(base_.windowState() & ~Qt::WindowMinimized);
  base_.show();
  base_.raise();
  base_.activateWindow();
}

void SessionClient::Done(bool success) {
  if (!link_) return;
  if (interacting_) link_->InteractionDone();
  interacting_ = false;
  waitingForTurn_ = false;
  if (!saveAnswered_) link_->SaveDone(success);
  saveAnswered_ = true;
}

void SessionClient::AtNormalEnd() {
  if (!Registered()) return;
  Done(true);
  link_->Close();
}

void SessionClient::EndAtOnce() {
  // Nothing can be asked or saved now: what the editors and the pages hold
  // goes into the recovery record, which the next start offers.
  CommitOpenEditors();
  base_.Recovery().WriteBeforeAbnormalEnd();
  if (link_) link_->Close();
  std::fflush(nullptr);
  // Without the teardown, which would wait for a clipboard manager.
  std::_Exit(0);
}

core::SaveQuestion SessionClient::QuestionNow() const {
  if (questionOpen_) return core::SaveQuestion::Open;
  if (base_.AskingToSave()) return core::SaveQuestion::OwnExitOpen;
  if (waitingForTurn_) return core::SaveQuestion::WaitingForTurn;
  return core::SaveQuestion::NotAsked;
}

bool SessionClient::OtherDialogOpen() const {
  return QApplication::activeModalWidget() != nullptr && !base_.AskingToSave();
}
