#pragma once

#include <optional>

// What the user will press in the next modal dialog that answers with
// `Answer`. A test presets it; the dialog's entry point then builds the dialog,
// runs the handler of that button and returns without waiting for the user.
// Each dialog has its own Answer type, so each has its own preset.
template <typename Answer>
class NextAnswer {
 public:
  static void Preset(Answer answer) { Slot() = answer; }
  static void Clear() { Slot().reset(); }

  // The preset answer, if any; it is used once.
  static std::optional<Answer> Take() {
    const std::optional<Answer> answer = Slot();
    Slot().reset();
    return answer;
  }

 private:
  static std::optional<Answer>& Slot() {
    static std::optional<Answer> slot;
    return slot;
  }
};
