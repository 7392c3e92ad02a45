// Level maps drawn from a small scene: footprints filled where the scale puts them, triggers
// outlined and left open, the player marked, labels inside the picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/level_map/plan.h"
#include "platform/level_map/plan_drawing.h"
#include "platform/scene/scene_files.h"
#include "runtime_test_support.h"

namespace {

using level_map::MapPicture;
using level_map::Rgba;
using ::testing::Contains;
using ::testing::Field;
using ::testing::Not;

constexpr int kSize = 240;  // small: every check here needs only a few pixels a metre

struct LevelMapTest : runtime_test::WorldTest {
  void SetUp() override {
    WorldTest::SetUp();
    eng::SceneFiles::of(world).setDirectory(FPS_TEST_DATA "/scenes");
    std::string error;
    ASSERT_TRUE(world.scenes().load("LevelMap", &error)) << error;
    steps(1);
  }

  MapPicture draw(std::optional<level_map::Area> around = std::nullopt) const {
    return level_map::drawPlan(level_map::readPlan(world), {kSize, around, "LevelMap"});
  }

  static Rgba at(const MapPicture& map, glm::vec2 world) {
    const glm::vec2 p = map.projection.toPixel(world);
    return map.raster.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // An empty stretch of ground in the fixture, away from every object and label.
  static Rgba ground(const MapPicture& map) { return at(map, {0, -5}); }

  static void expectLabelsInside(const MapPicture& map) {
    for (const level_map::LabelBox& label : map.labels) {
      EXPECT_GE(label.min.x, 0) << label.text;
      EXPECT_GE(label.min.y, 0) << label.text;
      EXPECT_LE(label.max.x, map.raster.width()) << label.text;
      EXPECT_LE(label.max.y, map.raster.height()) << label.text;
    }
  }
};

TEST_F(LevelMapTest, BoxFootprintsAreFilledWhereTheScalePutsThem) {
  const MapPicture map = draw();
  const level_map::Projection& p = map.projection;
  const glm::vec2 extent = p.worldMax - p.worldMin;
  EXPECT_NEAR(std::max(extent.x, extent.y) * p.pixelsPerMetre, kSize, 0.01);

  // The crate spans x 3..5 and z -4..-2: filled inside, ground a little outside each side.
  const Rgba background = ground(map);
  EXPECT_NE(at(map, {4, -3}), background);
  for (glm::vec2 inside : {glm::vec2(3.2f, -3), glm::vec2(4.8f, -3), glm::vec2(4, -2.2f)})
    EXPECT_EQ(at(map, inside), at(map, {4, -3})) << inside.x << " " << inside.y;
  for (glm::vec2 outside :
       {glm::vec2(2.7f, -3), glm::vec2(5.3f, -3), glm::vec2(4, -1.7f), glm::vec2(4, -4.3f)})
    EXPECT_EQ(at(map, outside), background) << outside.x << " " << outside.y;

  // Turned 45°, the box at (-5, 5) is a diamond: its axis-aligned corner stays ground.
  EXPECT_NE(at(map, {-5, 5}), background);
  EXPECT_EQ(at(map, {-5 + 0.9f, 5 + 0.9f}), background);
}

TEST_F(LevelMapTest, TriggersAreOutlinedAndOpen) {
  const MapPicture map = draw();
  // The trigger spans x -6..-2 and z -6..-2: its east edge is drawn in the trigger colour.
  const Rgba edge = at(map, {-2, -3});
  EXPECT_GT(edge.r, 200);
  EXPECT_GT(edge.g, 180);
  EXPECT_LT(edge.b, 140);
  const glm::vec2 inside(-3, -5.3f);
  const glm::vec2 pixel = map.projection.toPixel(inside);
  for (const level_map::LabelBox& label : map.labels)
    ASSERT_FALSE(glm::all(glm::greaterThanEqual(pixel, label.min)) &&
                 glm::all(glm::lessThan(pixel, label.max)))
        << "the label '" << label.text << "' covers the point checked";
  EXPECT_EQ(at(map, inside), ground(map));
  EXPECT_THAT(map.labels, Contains(Field(&level_map::LabelBox::text, "Gate")));
}

TEST_F(LevelMapTest, ThePlayersStartIsMarkedAndLabelled) {
  const MapPicture map = draw();
  const Rgba mark = at(map, {2, 4});
  EXPECT_GT(mark.g, 200);
  EXPECT_LT(mark.r, 100);
  EXPECT_THAT(map.labels, Contains(Field(&level_map::LabelBox::text, "start")));
  expectLabelsInside(map);
}

TEST_F(LevelMapTest, AnAreaShowsOnlyWhatIsInIt) {
  const MapPicture map = draw(level_map::Area{{4, -3}, 2});
  // The crate fills the middle fifth; the player, far off, is neither drawn nor labelled.
  EXPECT_NEAR(map.projection.pixelsPerMetre, kSize / 4.0f, 0.01);
  EXPECT_NE(at(map, {4, -3}), at(map, {5.8f, -4.8f}));
  EXPECT_THAT(map.labels, Not(Contains(Field(&level_map::LabelBox::text, "start"))));
  expectLabelsInside(map);
}

TEST(LevelMapRaster, FillsCoverThePixelsWhoseCentresTheyHold) {
  level_map::Raster raster(8, 6, {0, 0, 0, 255});
  const Rgba white{255, 255, 255, 255};
  raster.fillRect({2, 1}, {5, 3}, white);
  raster.fillRect({6.6f, 4.6f}, {6.9f, 4.9f}, white);  // holds no pixel centre
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(raster.pixel(x, y) == white, x >= 2 && x < 5 && y >= 1 && y < 3) << x << "," << y;
}

}  // namespace
