#pragma once

#include <optional>

namespace core {

enum class PageStep { BackFive, BackOne, ForwardOne, ForwardFive };

// The page a step leads to from `current` (0..19), or nothing when the step
// does nothing. The five-page steps clamp at the first and last page (and then
// still show that page and set the title again); the one-page steps stop there.
std::optional<int> PageStepTarget(int current, PageStep step);

}  // namespace core
