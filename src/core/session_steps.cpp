#include "core/session_steps.h"

namespace core {

SessionAction DecideSessionStep(SessionSave save, SessionInteraction interaction,
                                SaveQuestion question, bool dialogOpen) {
  using enum SessionInteraction;
  if (interaction == Cancelled) {
    // A question opened for the logout would end a program the user now
    // keeps; the user's own exit question is theirs to answer.
    if (question == SaveQuestion::Open) return SessionAction::WithdrawAndRunOn;
    return SessionAction::AnswerAndRunOn;
  }
  // A checkpoint never asks: the question ends the program.
  if (save == SessionSave::Checkpoint) return SessionAction::AnswerAndRunOn;
  switch (interaction) {
    case NotAllowed:
      return SessionAction::AnswerAndAwaitEnd;
    case Allowed:
      // A turn already asked for, or a question already up, is not asked again.
      if (question == SaveQuestion::WaitingForTurn || question == SaveQuestion::Open)
        return SessionAction::Nothing;
      return SessionAction::RequestTurn;
    case Granted:
      switch (question) {
        case SaveQuestion::OwnExitOpen:
          return SessionAction::LetOwnQuestionAnswer;
        case SaveQuestion::Open:
          return SessionAction::Nothing;
        case SaveQuestion::NotAsked:
        case SaveQuestion::WaitingForTurn:
          return dialogOpen ? SessionAction::AskAboveDialog : SessionAction::AskQuestion;
      }
      break;
    case Cancelled:
      break;
  }
  return SessionAction::Nothing;
}

}  // namespace core
