#pragma once

#include "core/app_state.h"

// The module that holds the one AppState of the process.
namespace Mdl1 {

core::AppState& State();

// Puts the state back to what a new process starts with (all zero or empty).
void Reset();

}  // namespace Mdl1
