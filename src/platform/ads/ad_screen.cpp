/*
 * Keeps the open ad's state in statics; Close() only calls the stored callback and leaves the
 * clearing to closed().
 */
#include "platform/ads/ad_screen.h"

namespace ads {

void AdScreen::opened(std::string kind, double at, std::function<void()> closeNow) {
  open = std::move(kind);
  closesAt = at;
  closeNow_ = std::move(closeNow);
}

void AdScreen::closed() {
  open.clear();
  closesAt = 0;
  closeNow_ = nullptr;
}

void AdScreen::Close() {
  if (closeNow_) closeNow_();
}

}  // namespace ads
