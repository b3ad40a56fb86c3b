#pragma once

#include <optional>
#include <string_view>

// The label font size as typed into the label size field: exactly one of "1"
// to "18" (decimal digits only, no leading zero, space or sign) is a size;
// any other text is none.
std::optional<int> TypedLabelSize(std::u16string_view text);
