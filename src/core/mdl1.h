#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/app_state.h"

// The module that holds the one AppState of the process.
namespace Mdl1 {

core::AppState& State();

// Puts the state back to what a new process starts with (all zero or empty).
void Reset();

// The style captions, style texts or stamps of the settings record, decoded
// from the settings file's bytes the first time they are asked for. Whatever
// reads or changes these texts of the record asks for them first: a text
// still kept as bytes would be written back in place of a change.
std::array<std::u16string, 8>& Texts(core::KeptGroup group);
// All of them (what compares or copies the whole record's texts).
void DecodeKeptTexts();

// Every command or dialog that changes a page or the settings record calls
// this once it has made the change (typing is reported by the page boxes
// themselves). The recovery record then catches up a moment later.
void RecordChanged();
// How many times RecordChanged has been called in this process: a record
// changed since a moment has another count than it had then.
std::uint64_t RecordChangeCount();

// The one listener RecordChanged calls, set by the main window that runs the
// recovery record; `owner` identifies it, so that only it can take it away.
// Reset leaves the listener alone: it belongs to a window, not to the state.
void SetChangeListener(const void* owner, std::function<void()> listener);
void ClearChangeListener(const void* owner);

}  // namespace Mdl1
