#pragma once
// A horizontally snapping page view: one page per child of `content` (default: its own object).
// The page index changes at once; the scroll position then glides to the page over snapDuration
// seconds of real time. A swipe is a horizontal drag in pixels: dragging left (dx < 0) by more
// than swipeThreshold goes to the next page, right to the previous one; a shorter drag snaps back.
// onPageChanged is raised with the new page index only when the index changes.
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace eng {

class PageView : public Component {
  ENGINE_CLASS(PageView, Component)
  Ref<GameObject> content;
  int startingPage = 0;
  float swipeThreshold = 50;   // pixels
  float snapDuration = 0.25f;  // seconds, unscaled
  float pageWidth = 1280;      // pixels; the window front end sets the width it draws
  EventList onPageChanged;     // raised with the new page index (int)

  int currentPage() const { return page_; }
  int pageCount() const;
  void NextPage() { GoToPage(page_ + 1); }
  void PreviousPage() { GoToPage(page_ - 1); }
  void GoToPage(int page);  // clamped to the pages there are
  void Swipe(float dx);     // ignored while UI input is off

  // In pages: 0 shows the first page, 1.5 is half-way between the second and the third.
  float scrollPosition() const;
  bool isSnapping() const;

  static void bind(Binder<PageView>& b) {
    b.field("content", &PageView::content).optional();
    b.field("startingPage", &PageView::startingPage);
    b.field("swipeThreshold", &PageView::swipeThreshold);
    b.field("snapDuration", &PageView::snapDuration);
    b.field("pageWidth", &PageView::pageWidth).positive();
    b.field("onPageChanged", &PageView::onPageChanged);
    b.method("currentPage", &PageView::currentPage);
    b.method("pageCount", &PageView::pageCount);
    b.method("NextPage", &PageView::NextPage);
    b.method("PreviousPage", &PageView::PreviousPage);
    b.method("GoToPage", &PageView::GoToPage);
    b.method("Swipe", &PageView::Swipe);
    b.method("scrollPosition", &PageView::scrollPosition);
    b.method("isSnapping", &PageView::isSnapping);
  }

 protected:
  void onCreate() override;

 private:
  double snapProgress() const;
  void snapTo(int page, float fromPosition);

  int page_ = 0;
  float snapFrom_ = 0;
  double snapStart_ = 0;
};

}  // namespace eng
