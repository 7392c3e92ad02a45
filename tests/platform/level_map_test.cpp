// Level maps drawn from a small scene: footprints filled where the scale puts them, triggers
// outlined and left open, the player marked, labels inside the picture; and labels of things
// crowded together kept apart.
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

// Twelve pickups and a rifle within a metre of each other under a trigger, the player beside
// them: more labels than fit next to their points.
level_map::Plan crowdedPlan() {
  using level_map::MarkerKind;
  level_map::Plan plan;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column)
      plan.markers.push_back({MarkerKind::Pickup,
                              0.3f * glm::vec2(column, row),
                              {},
                              "AmmoBox" + std::to_string(4 * row + column)});
  plan.markers.push_back({MarkerKind::WeaponPickup, {0.45f, 0.4f}, {}, "Rifle"});
  plan.markers.push_back({MarkerKind::PlayerStart, {0.5f, -0.4f}, {0, 1}, "start"});
  level_map::Footprint armoury;
  armoury.polygons = {{{-0.1f, -0.1f}, {1, -0.1f}, {1, 0.7f}, {-0.1f, 0.7f}}};
  armoury.fill = level_map::Fill::Trigger;
  armoury.label = "Armoury";
  plan.footprints.push_back(armoury);
  return plan;
}

bool overlap(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 bMin, glm::vec2 bMax) {
  return glm::all(glm::lessThan(aMin, bMax)) && glm::all(glm::lessThan(bMin, aMax));
}

// Small, most labels go into the numbered list; large, most stand on the map, some on leaders.
TEST(LevelMapLabels, CrowdedLabelsKeepApartInsideThePictureAndAllAreShown) {
  const level_map::Plan plan = crowdedPlan();
  for (const int size : {240, 1024}) {
    const MapPicture map = level_map::drawPlan(plan, {size, std::nullopt, "Crowded"});
    SCOPED_TRACE(size);
    const std::vector<level_map::LabelBox>& labels = map.labels;
    if (size == 240) {
      EXPECT_THAT(labels, Contains(Field(&level_map::LabelBox::text, "crowded, by number:")));
    }
    ASSERT_EQ(map.symbols.size(), plan.markers.size());
    for (size_t i = 0; i < labels.size(); ++i) {
      const level_map::LabelBox& a = labels[i];
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(a.min, glm::vec2(0))) &&
                  a.max.x <= static_cast<float>(map.raster.width()) &&
                  a.max.y <= static_cast<float>(map.raster.height()))
          << "'" << a.text << "' leaves the picture";
      for (size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(overlap(a.min, a.max, labels[j].min, labels[j].max))
            << "'" << a.text << "' overlaps '" << labels[j].text << "'";
      for (const level_map::PixelBox& symbol : map.symbols)
        EXPECT_FALSE(overlap(a.min, a.max, symbol.min, symbol.max))
            << "'" << a.text << "' covers the symbol at " << symbol.min.x << "," << symbol.min.y;
    }
    // Each name whole, on the map or in the list: numbered, or said to have no number.
    std::vector<std::string> names{plan.footprints.front().label};
    for (const level_map::Marker& marker : plan.markers) names.push_back(marker.label);
    for (const std::string& name : names)
      EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const auto& label) {
        return label.text == name || label.text.ends_with(" " + name) ||
               label.text.starts_with(name + " (");
      })) << name;
  }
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

// A word of many strokes comes out as its letters drawn one after the other: none is cut short.
TEST(LevelMapRaster, TextDrawsEveryStrokeOfTheLastLetter) {
  const Rgba black{0, 0, 0, 255}, white{255, 255, 255, 255};
  level_map::Raster word(160, 20, black), parts(160, 20, black);
  word.text({2, 2}, "AmmoBox0", 2, white);
  parts.text({2, 2}, "AmmoBox", 2, white);
  parts.text({2 + level_map::Raster::textSize("AmmoBox", 2).x, 2}, "0", 2, white);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 160; ++x) ASSERT_EQ(word.pixel(x, y), parts.pixel(x, y)) << x << "," << y;
}

}  // namespace
