// Widget rectangles from anchors, pivot, position and size.
#include "platform/ui/ui_rect.h"

#include <gtest/gtest.h>

namespace {

// Each row works through placeIn's arithmetic at scale 2. In the stretched row the anchors span
// the parent's full 640x360, the size of -20 takes off 40 reference-scaled pixels, and the central
// pivot splits that into 20 per side, giving (120, 70) to (720, 390). In the last row point
// anchors with a negative size must give an empty box at (420, 230), not an inverted one.
TEST(UiRect, PlacesFromAnchorsPivotAndScaledOffsets) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 min, max;
  };
  // The parent spans (100, 50) to (740, 410); reference pixels count double.
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {40, 20},
       {380, 210},
       {460, 250}},
      {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {620, 330}, {720, 390}},
      {"top-left, pivot at its corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {5, 5},
       {10, 10},
       {110, 60},
       {130, 80}},
      {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {120, 70}, {720, 390}},
      {"shrunk past nothing",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {-5, -5},
       {420, 230},
       {420, 230}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::UiRect r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.position = c.position;
    r.size = c.size;
    const eng::UiRect::Box box = r.placeIn({{100, 50}, {740, 410}}, 2);
    // Exact comparison works because every input and result here is exactly representable as a
    // float.
    EXPECT_EQ(box.min, c.min);
    EXPECT_EQ(box.max, c.max);
  }
}

}  // namespace
