#include "platform/normal_rect.h"

namespace platform {

DeviceRect OuterOf(const WmSnapshot& s) {
  return {s.client.x - s.frameLeft, s.client.y - s.frameTop,
          s.client.width + s.frameLeft + s.frameRight,
          s.client.height + s.frameTop + s.frameBottom};
}

bool NormalTrack::Seen(const WmSnapshot& s) {
  switch (s.state) {
    case WmState::Maximised:
      maximisedClient_ = s.client;
      return false;
    case WmState::Minimised:
      // A minimised window keeps the geometry of the state it left, which
      // the snapshots before have seen.
      return false;
    case WmState::Normal:
      break;
  }
  // Still the maximised size: the window manager has set the state, and
  // perhaps the frame and the place, but not yet the size it restores.
  if (maximisedClient_ && maximisedClient_->width == s.client.width &&
      maximisedClient_->height == s.client.height)
    return false;
  if (TakenForNormalWhileMaximising()) {
    normal_ = before_;
    before_.reset();
  }
  maximisedClient_.reset();
  const Seen_ now{s.client, OuterOf(s)};
  if (!normal_ || normal_->client != now.client || normal_->outer != now.outer) {
    before_ = normal_;
    normal_ = now;
  }
  return true;
}

bool NormalTrack::TakenForNormalWhileMaximising() const {
  return maximisedClient_ && normal_ && normal_->client == *maximisedClient_;
}

std::optional<DeviceRect> NormalTrack::LastNormalOuter() const {
  const std::optional<Seen_>& last = TakenForNormalWhileMaximising() ? before_ : normal_;
  if (!last) return std::nullopt;
  return last->outer;
}

}  // namespace platform
