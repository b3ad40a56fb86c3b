#include "core/mdl1.h"

namespace Mdl1 {
namespace {
core::AppState& Instance() {
  static core::AppState state;
  return state;
}
}  // namespace

core::AppState& State() { return Instance(); }

void Reset() { Instance() = core::AppState{}; }

}  // namespace Mdl1
