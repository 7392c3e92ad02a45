/*
 * Keeps the page index apart from the scroll position, which is interpolated on request from
 * snapFrom_ towards page_. GoToPage() and Swipe() both end in snapTo(), so clamping, restarting
 * the glide and raising the event happen in one place.
 */
#include "platform/ui/page_view.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/ui/ui_input.h"

ENGINE_REGISTER(eng::PageView)

namespace eng {

int PageView::pageCount() const {
  const GameObject* pages = content ? content.get() : &gameObject();
  return static_cast<int>(pages->childCount());
}

void PageView::onCreate() {
  // With no pages the inner max keeps the upper bound at 0, so the page is 0 and not -1.
  page_ = std::clamp(startingPage, 0, std::max(pageCount() - 1, 0));
  snapFrom_ = static_cast<float>(page_);
  // Back-dated by a whole duration, so the view starts at rest.
  snapStart_ = world().time.realTime - snapDuration;
}

double PageView::snapProgress() const {
  if (snapDuration <= 0) return 1;
  return std::clamp((world().time.realTime - snapStart_) / snapDuration, 0.0, 1.0);
}

float PageView::scrollPosition() const {
  auto t = static_cast<float>(snapProgress());
  return snapFrom_ + (static_cast<float>(page_) - snapFrom_) * t;
}

bool PageView::isSnapping() const {
  return snapProgress() < 1;
}

void PageView::snapTo(int page, float fromPosition) {
  int previous = page_;
  page_ = std::clamp(page, 0, std::max(pageCount() - 1, 0));
  snapFrom_ = fromPosition;
  snapStart_ = world().time.realTime;
  if (page_ != previous) onPageChanged.raise(page_);
}

void PageView::GoToPage(int page) {
  snapTo(page, scrollPosition());
}

void PageView::Swipe(float dx) {
  if (!UiInput::acceptsInput()) {
    Log::info(fmt::format("ui: swipe on {} ignored: UI input is off (no active UiInput)",
                          gameObject().path()));
    return;
  }
  // Where the drag left the view: on page 1 at width 1280, dx = -320 gives 1.25, and the glide
  // starts there.
  float dragged = static_cast<float>(page_) - dx / std::max(pageWidth, 1.0f);
  int target = page_;
  if (dx < -swipeThreshold) target = page_ + 1;
  if (dx > swipeThreshold) target = page_ - 1;
  snapTo(target, dragged);
}

}  // namespace eng
