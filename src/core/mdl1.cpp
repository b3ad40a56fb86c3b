#include "core/mdl1.h"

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

void Reset() { Instance() = core::AppState{}; }

void RecordChanged() {
  if (const Listener& l = ChangeListener(); l.call) l.call();
}

void SetChangeListener(const void* owner, std::function<void()> listener) {
  ChangeListener() = {owner, std::move(listener)};
}

void ClearChangeListener(const void* owner) {
  if (ChangeListener().owner == owner) ChangeListener() = {};
}

}  // namespace Mdl1
