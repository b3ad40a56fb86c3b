/*
 * Works out a step's target page from the current page alone, without touching any state.
 */
#include "core/page_steps.h"

#include "core/settings_record.h"

namespace core {

std::optional<int> PageStepTarget(int current, PageStep step) {
  constexpr int last = kPageCount - 1;
  switch (step) {
    case PageStep::BackFive:
      return current <= 5 ? 0 : current - 5;
    case PageStep::BackOne:
      if (current <= 0) return std::nullopt;
      return current - 1;
    case PageStep::ForwardOne:
      if (current >= last) return std::nullopt;
      return current + 1;
    case PageStep::ForwardFive:
      // With last = 19, page 14 still reaches 19 by adding; 15 would give 20, so the clamp starts
      // there.
      return current >= last - 4 ? last : current + 5;
  }
  return std::nullopt;
}

}  // namespace core
