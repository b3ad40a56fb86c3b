#include "core/session_steps.h"

#include <gtest/gtest.h>

namespace {

using core::SaveQuestion;
using core::SessionAction;
using core::SessionInteraction;
using core::SessionSave;

struct StepCase {
  const char* name;
  SessionSave save;
  SessionInteraction interaction;
  SaveQuestion question;
  bool dialogOpen;
  SessionAction action;
};

class SessionStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(SessionStepTest, DoesWhatTheSessionAllows) {
  const StepCase& c = GetParam();
  EXPECT_EQ(core::DecideSessionStep(c.save, c.interaction, c.question, c.dialogOpen), c.action);
}

constexpr auto Ck = SessionSave::Checkpoint;
constexpr auto Sd = SessionSave::Shutdown;
using I = SessionInteraction;
using Q = SaveQuestion;
using A = SessionAction;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Steps, SessionStepTest,
    testing::Values(
        // A checkpoint never asks, however much interaction it allows: the
        // question would end a program that is meant to run on.
        StepCase{"CheckpointNoInteraction", Ck, I::NotAllowed, Q::NotAsked, false, A::AnswerAndRunOn},
        StepCase{"CheckpointInteractive", Ck, I::Allowed, Q::NotAsked, false, A::AnswerAndRunOn},
        StepCase{"CheckpointDuringOwnExit", Ck, I::Allowed, Q::OwnExitOpen, false, A::AnswerAndRunOn},
        StepCase{"CheckpointDialogOpen", Ck, I::Allowed, Q::NotAsked, true, A::AnswerAndRunOn},
        StepCase{"CheckpointGranted", Ck, I::Granted, Q::WaitingForTurn, false, A::AnswerAndRunOn},
        // A logout that allows no interaction is answered at once; the
        // order to end follows.
        StepCase{"FastLogout", Sd, I::NotAllowed, Q::NotAsked, false, A::AnswerAndAwaitEnd},
        StepCase{"FastLogoutDuringOwnExit", Sd, I::NotAllowed, Q::OwnExitOpen, false, A::AnswerAndAwaitEnd},
        StepCase{"FastLogoutDialogOpen", Sd, I::NotAllowed, Q::NotAsked, true, A::AnswerAndAwaitEnd},
        // An interactive logout asks for the turn first, once.
        StepCase{"InteractiveLogout", Sd, I::Allowed, Q::NotAsked, false, A::RequestTurn},
        StepCase{"InteractiveLogoutDialogOpen", Sd, I::Allowed, Q::NotAsked, true, A::RequestTurn},
        StepCase{"InteractiveLogoutDuringOwnExit", Sd, I::Allowed, Q::OwnExitOpen, false, A::RequestTurn},
        StepCase{"SecondRequestWhileWaiting", Sd, I::Allowed, Q::WaitingForTurn, false, A::Nothing},
        StepCase{"SecondRequestWhileAsking", Sd, I::Allowed, Q::Open, false, A::Nothing},
        // In its turn the question opens, above an open dialog too; the
        // user's own exit question is not asked twice.
        StepCase{"Granted", Sd, I::Granted, Q::WaitingForTurn, false, A::AskQuestion},
        StepCase{"GrantedDialogOpen", Sd, I::Granted, Q::WaitingForTurn, true, A::AskAboveDialog},
        StepCase{"GrantedDuringOwnExit", Sd, I::Granted, Q::OwnExitOpen, false, A::LetOwnQuestionAnswer},
        StepCase{"GrantedWhileAsking", Sd, I::Granted, Q::Open, false, A::Nothing},
        // A cancelled logout leaves the program running: a question opened
        // for it goes, the user's own stays.
        StepCase{"CancelledWhileWaiting", Sd, I::Cancelled, Q::WaitingForTurn, false, A::AnswerAndRunOn},
        StepCase{"CancelledWhileAsking", Sd, I::Cancelled, Q::Open, false, A::WithdrawAndRunOn},
        StepCase{"CancelledWhileAskingDialogOpen", Sd, I::Cancelled, Q::Open, true, A::WithdrawAndRunOn},
        StepCase{"CancelledDuringOwnExit", Sd, I::Cancelled, Q::OwnExitOpen, false, A::AnswerAndRunOn},
        StepCase{"CancelledAfterAnswer", Sd, I::Cancelled, Q::NotAsked, false, A::AnswerAndRunOn}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
