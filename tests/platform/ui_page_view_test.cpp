/*
 * Drives a page view through its public calls and checks which page it lands on, where its content
 * stands and which page changes it announces. The fixture builds a three-page view before a test
 * runs and collects the announced page numbers in one shared list, so a test that pages as
 * preparation clears the list first. Pages count from 0 and scroll positions are measured in
 * pages, so 0.1 is a tenth of the way to page 1. A glide needs frames to run, so tests of its
 * course advance time after the swipe.
 */
#include <gtest/gtest.h>

#include "platform/ui/page_view.h"
#include "platform/ui/ui_input.h"
#include "runtime_test_support.h"

namespace {

// Three pages under the view's own object, 1000 px wide, swipe threshold 50 px.
struct PageViewTest : runtime_test::WorldTest {
  PageViewTest() : WorldTest(0.01f) {}
  eng::GameObject* input = world.createObject("Input");
  eng::PageView* view = nullptr;
  std::vector<int> changes;

  void SetUp() override {
    WorldTest::SetUp();
    input->addComponent<eng::UiInput>();
    view = build(0);
  }
  eng::PageView* build(int startingPage) {
    // Holds the world in construction until the function returns, so the starting page set after
    // addComponent still decides where the view opens.
    eng::World::Construction hold(world);
    eng::GameObject* root = world.createObject("Levels");
    for (const char* page : {"One", "Two", "Three"}) world.createObject(page, root);
    auto* v = root->addComponent<eng::PageView>();
    v->startingPage = startingPage;
    v->pageWidth = 1000;
    v->onPageChanged.addListener([this](const eng::Value& p) { changes.push_back(p.as<int>()); });
    return v;
  }
  void runReal(float seconds) {
    // With game time stopped, a glide that followed scaled time would never move, and the checks
    // after this call would fail.
    world.time.timeScale = 0;  // snapping runs on real time
    runFor(seconds);
  }
};

TEST_F(PageViewTest, StartsOnItsStartingPageClampedAndSilently) {
  for (auto [starting, expected] : {std::pair{1, 1}, {2, 2}, {7, 2}, {-1, 0}}) {
    eng::PageView* v = build(starting);
    EXPECT_EQ(v->currentPage(), expected) << "starting page " << starting;
    EXPECT_FLOAT_EQ(v->scrollPosition(), static_cast<float>(expected));
    EXPECT_FALSE(v->isSnapping());
  }
  // Covers the view from SetUp as well as the four built here, since their listeners share the
  // list.
  EXPECT_TRUE(changes.empty());
}

struct SwipeCase {
  float dx;
  int page;  // from page 1
  friend std::ostream& operator<<(std::ostream& out, const SwipeCase& c) {
    return out << "drag " << c.dx << " px";
  }
};

class PageViewSwipe : public PageViewTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PageViewSwipe, PagesOnlyBeyondTheThreshold) {
  view->GoToPage(1);
  changes.clear();
  // Pixels become pages through the page width: -80 px over 1000 px puts the content at 1.08, and
  // 80 px at 0.92.
  view->Swipe(GetParam().dx);
  EXPECT_EQ(view->currentPage(), GetParam().page);
  EXPECT_EQ(changes, GetParam().page == 1 ? std::vector<int>{} : std::vector<int>{GetParam().page});
  // The content follows the finger, then glides to the page.
  EXPECT_NEAR(view->scrollPosition(), 1 - GetParam().dx / 1000, 1e-4);
  runReal(0.3f);
  EXPECT_FLOAT_EQ(view->scrollPosition(), static_cast<float>(GetParam().page));
}

INSTANTIATE_TEST_SUITE_P(Drags, PageViewSwipe,
                         ::testing::Values(SwipeCase{-80, 2}, SwipeCase{80, 0}, SwipeCase{-30, 1},
                                           SwipeCase{30, 1},
                                           SwipeCase{-50, 1},  // at the threshold, not beyond
                                           SwipeCase{50.5f, 0}));

TEST_F(PageViewTest, SwipePastTheLastPageSnapsBack) {
  view->GoToPage(2);
  changes.clear();
  view->Swipe(-300);
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(view->isSnapping());
}

TEST_F(PageViewTest, SnapGlidesOverSnapDurationOnRealTime) {
  view->Swipe(-100);  // from 0.1 towards page 1
  // The swipe leaves the content at 0.1 with 0.9 of a page to go. After 0.1 s it has covered 0.4
  // of that, so it stands at 0.46, as a linear glide of 0.25 s would.
  runReal(0.1f);
  EXPECT_NEAR(view->scrollPosition(), 0.1f + 0.9f * 0.4f, 1e-3);
  EXPECT_TRUE(view->isSnapping());
  // Brings the total to 0.26 s, just past the end of the glide.
  runReal(0.16f);
  EXPECT_FLOAT_EQ(view->scrollPosition(), 1);
  EXPECT_FALSE(view->isSnapping());
}

TEST_F(PageViewTest, NextAndPreviousStopAtTheEnds) {
  view->PreviousPage();
  EXPECT_EQ(view->currentPage(), 0);
  // The first two calls reach pages 1 and 2. The other two find no further page and raise nothing,
  // which is why the list holds only three entries in the end.
  for (int i = 0; i < 4; ++i) view->NextPage();
  EXPECT_EQ(view->currentPage(), 2);
  view->PreviousPage();
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(PageViewTest, GoToPageClampsAndRaisesOnlyOnChange) {
  // 10 clamps to 2 and raises, 2 is already current, 1 raises once for its two calls, and -4
  // clamps to 0 and raises.
  for (int page : {10, 2, 1, 1, -4}) view->GoToPage(page);
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
}

TEST_F(PageViewTest, SwipeIgnoredWhileUiInputIsOff) {
  input->setActive(false);
  view->Swipe(-200);
  EXPECT_EQ(view->currentPage(), 0);
  view->NextPage();  // code and buttons still page
  EXPECT_EQ(view->currentPage(), 1);
}

TEST_F(PageViewTest, CountsThePagesOfItsContentObject) {
  eng::GameObject* content = world.createObject("Content", &view->gameObject());
  for (const char* page : {"A", "B", "C", "D", "E"}) world.createObject(page, content);
  // The view's own object now has four children, so a count of 5 can only come from the content
  // object. Page 4 also shows that clamping uses the new count.
  view->content = content;
  EXPECT_EQ(view->pageCount(), 5);
  view->GoToPage(4);
  EXPECT_EQ(view->currentPage(), 4);
}

}  // namespace
