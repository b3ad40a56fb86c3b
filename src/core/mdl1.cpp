/*
 * Keeps the process's state, one change listener and a change counter in function-local statics,
 * each built on first use. Texts decodes a group before handing out a reference into the record,
 * and RecordChanged raises the count before it calls the listener.
 */
#include "core/mdl1.h"

#include <cstdint>
#include <utility>

namespace Mdl1 {
namespace {
core::AppState& Instance() {
  static core::AppState state;
  return state;
}

struct Listener {
  const void* owner = nullptr;
  std::function<void()> call;
};
Listener& ChangeListener() {
  static Listener listener;
  return listener;
}
}  // namespace

core::AppState& State() { return Instance(); }

// Assigns over the same object, so references from State() stay valid. The change count carries
// on.
void Reset() { Instance() = core::AppState{}; }

std::array<std::u16string, 8>& Texts(core::KeptGroup group) {
  core::AppState& st = Instance();
  core::DecodeKeptTexts(st.Settings, st.KeptTexts, group);
  switch (group) {
    case core::KeptGroup::StyleCaptions:
      return st.Settings.StyleCaption;
    case core::KeptGroup::StyleTexts:
      return st.Settings.StyleText;
    case core::KeptGroup::StampTexts:
      break;
  }
  return st.Settings.StampText;
}

void DecodeKeptTexts() {
  core::AppState& st = Instance();
  core::DecodeKeptTexts(st.Settings, st.KeptTexts);
}

namespace {
std::uint64_t& ChangeCount() {
  static std::uint64_t count = 0;
  return count;
}
}  // namespace

void RecordChanged() {
  ++ChangeCount();
  // With no listener set the function is empty, and calling it would throw.
  if (const Listener& l = ChangeListener(); l.call) l.call();
}

std::uint64_t RecordChangeCount() { return ChangeCount(); }

void SetChangeListener(const void* owner, std::function<void()> listener) {
  ChangeListener() = {owner, std::move(listener)};
}

void ClearChangeListener(const void* owner) {
  // A later owner's listener survives an earlier owner's clearing.
  if (ChangeListener().owner == owner) ChangeListener() = {};
}

}  // namespace Mdl1
