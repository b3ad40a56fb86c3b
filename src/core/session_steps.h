#pragma once

namespace core {

// What the desktop's session manager asks of the program at a save request,
// and what the program does about it. The program's exit cannot be called
// off, so it never cancels a logout; it asks its save question only where the
// manager has given it its turn to interact at a shut-down, and otherwise
// keeps its recovery record current and answers at once.

// The save request: a checkpoint (the session is saved, the program runs on)
// or a shut-down (the session ends; the order to end follows).
enum class SessionSave { Checkpoint, Shutdown };

// Where the program stands with the manager about interacting with the user.
enum class SessionInteraction {
  NotAllowed,  // a save request that allows no interaction (or a fast one)
  Allowed,     // a save request that allows it; the program has not asked yet
  Granted,     // the manager has given the program its turn
  Cancelled,   // the shut-down was cancelled
};

// The save question of the exit.
enum class SaveQuestion {
  NotAsked,
  OwnExitOpen,     // the user's own exit has the question up
  WaitingForTurn,  // asked for the turn, not granted yet
  Open,            // opened at the manager's turn, unanswered
};

enum class SessionAction {
  AnswerAndRunOn,     // record kept; done at once; the program runs on
  AnswerAndAwaitEnd,  // record kept; done at once; the order to end follows
  RequestTurn,        // record kept; ask the manager for the turn to interact
  AskQuestion,        // open the save question above every window of the program
  AskAboveDialog,     // as AskQuestion, an open dialog's edits committed first
  LetOwnQuestionAnswer,  // the question already up stays; its answer says done
  WithdrawAndRunOn,   // close the unanswered question; done; the program runs on
  Nothing,
};

SessionAction DecideSessionStep(SessionSave save, SessionInteraction interaction,
                                SaveQuestion question, bool dialogOpen);

}  // namespace core
