// HUD markers: following objects on screen, held at the edge when off it or behind the camera,
// hidden with their element or canvas; and the mini-map radar's contacts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/hud_indicators/hud_indicator_canvas.h"
#include "platform/hud_indicators/hud_indicator_element.h"
#include "platform/hud_indicators/mini_map_radar.h"
#include "platform/render/camera.h"
#include "runtime_test_support.h"

namespace {

constexpr float kMargin = 40;

// A 1280 × 720 screen seen by a camera at the origin looking along +Z.
struct HudIndicatorTest : runtime_test::WorldTest {
  hud::HudIndicatorCanvas* canvas = nullptr;

  void SetUp() override {
    WorldTest::SetUp();
    // Set before any step, since the expected pixel positions are worked out from 1280 × 720. The
    // value is a static of Camera, not part of this world.
    eng::Camera::screenSize = {1280, 720};
    eng::GameObject* camera = world.createObject("Camera");
    camera->setTag("MainCamera");
    camera->addComponent<eng::Camera>()->fieldOfView = 60;
    canvas = world.createObject("HUD")->addComponent<hud::HudIndicatorCanvas>();
    canvas->edgeMargin = kMargin;
  }

  hud::HudIndicatorElement* marked(glm::vec3 at) {
    eng::GameObject* o = world.createObject("Marked");
    o->transform().localPosition = at;
    auto* element = o->addComponent<hud::HudIndicatorElement>();
    // With a zero offset the marker aims at the object's own position, so a case can state the
    // world point directly.
    element->offset = glm::vec3(0);
    return element;
  }
};

struct PlacementCase {
  const char* name;
  glm::vec3 at;
  bool onEdge;
  glm::vec2 position;  // expected pixels; -1 for a coordinate not checked
};

struct HudPlacementTest : HudIndicatorTest, ::testing::WithParamInterface<PlacementCase> {};

TEST_P(HudPlacementTest, MarkersFollowTheirObjectOrHoldTheNearestEdge) {
  const PlacementCase& c = GetParam();
  hud::HudIndicatorElement* element = marked(c.at);
  world.step(1.0f / 60);
  EXPECT_TRUE(element->visible);
  EXPECT_EQ(element->onEdge, c.onEdge);
  if (c.position.x >= 0) {
    EXPECT_NEAR(element->screenPosition.x, c.position.x, 0.5f);
  }
  if (c.position.y >= 0) {
    EXPECT_NEAR(element->screenPosition.y, c.position.y, 0.5f);
  }
}

// Screen y grows upwards: HighAbove is held at 720 - 40 = 680 and StraightBehind at the bottom,
// 40. For points behind the camera, dividing by the negative depth would mirror the sides: (-10,
// 0, -10) gives x / z = 1, to the right, yet the marker must sit on the left at x = 40.
// BehindAndAbove likewise must stay at the top.
INSTANTIATE_TEST_SUITE_P(
    Cases, HudPlacementTest,
    ::testing::Values(PlacementCase{"Ahead", {0, 0, 10}, false, {640, 360}},
                      PlacementCase{"OffToTheRight", {50, 0, 10}, true, {1280 - kMargin, 360}},
                      PlacementCase{"HighAbove", {0, 40, 10}, true, {640, 720 - kMargin}},
                      PlacementCase{"StraightBehind", {0, 0, -10}, true, {640, kMargin}},
                      PlacementCase{"BehindOnTheLeft", {-10, 0, -10}, true, {kMargin, 360}},
                      PlacementCase{"BehindAndAbove", {0, 10, -1}, true, {640, 720 - kMargin}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudIndicatorTest, DisabledElementsAndAHiddenCanvasShowNoMarker) {
  hud::HudIndicatorElement* element = marked({0, 0, 10});
  hud::HudIndicatorElement* offScreen = marked({0, 0, -10});
  // Without clamping, a marker behind the camera is hidden instead of being held at the edge.
  offScreen->clampToEdge = false;
  world.step(1.0f / 60);
  EXPECT_TRUE(element->visible);
  EXPECT_FALSE(offScreen->visible);
  element->setEnabled(false);
  world.step(1.0f / 60);
  EXPECT_FALSE(element->visible);
  // The element is enabled again first, so the hidden canvas alone accounts for the missing
  // marker.
  element->setEnabled(true);
  canvas->setEnabled(false);
  world.step(1.0f / 60);
  EXPECT_FALSE(element->visible);
}

// The player faces +X: a soldier 10 m along +Z is on his left; one 80 m away is off the radar.
TEST_F(HudIndicatorTest, TheRadarListsMarkedObjectsAroundThePlayerInHisFrame) {
  eng::GameObject* player = world.createObject("Player");
  player->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  auto* radar = world.createObject("Radar")->addComponent<hud::MiniMapRadar>();
  radar->player = player;
  radar->range = 60;
  marked({0, 0, 10});
  marked({80, 0, 0});
  const std::vector<glm::vec2> offsets = radar->contactOffsets();
  ASSERT_EQ(offsets.size(), 1u);
  // Facing +X puts his right along -Z, so a soldier 10 m along +Z has x = -10, and y, the forward
  // part, is 0.
  EXPECT_NEAR(offsets[0].x, -10, 1e-4f);
  EXPECT_NEAR(offsets[0].y, 0, 1e-4f);
}

}  // namespace
