/*
 * Checks which camera eng::Camera::main() picks and where WorldToScreen puts a point. The
 * fixture's helper builds tagged cameras of a given depth in a fresh world, and the projection
 * cases reuse it with one camera while varying the screen size, the rotation and the point.
 * Camera::screenSize is shared by all cameras, so it has to be set before projecting and put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim_test_math.h"
#include "platform/render/camera.h"

namespace {

struct CameraTest : ::testing::Test {
  eng::World world;
  // screenSize is static and outlives the test; without this the 800 by 600 case would carry over
  // into later tests.
  void TearDown() override { eng::Camera::screenSize = {1280, 720}; }

  eng::Camera* camera(const char* name, const char* tag, float depth) {
    eng::GameObject* o = world.createObject(name);
    o->setTag(tag);
    auto* c = o->addComponent<eng::Camera>();
    c->depth = depth;
    return c;
  }
};

// The untagged camera has the lowest depth, -5, and the disabled one comes next at -1, yet both
// are passed over, so Low at 0 beats High at 1. Deactivating the object rules a camera out just as
// disabling the component does.
TEST_F(CameraTest, MainIsTheEnabledMainCameraWithTheLowestDepth) {
  EXPECT_EQ(eng::Camera::main(), nullptr);
  eng::Camera* high = camera("High", "MainCamera", 1);
  eng::Camera* low = camera("Low", "MainCamera", 0);
  camera("Untagged", "Untagged", -5);
  eng::Camera* disabled = camera("Disabled", "MainCamera", -1);
  disabled->setEnabled(false);
  EXPECT_EQ(eng::Camera::main(), low);

  low->setEnabled(false);
  EXPECT_EQ(eng::Camera::main(), high);
  high->gameObject().setActive(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
  disabled->setEnabled(true);
  EXPECT_EQ(eng::Camera::main(), disabled);
  world.destroy(&disabled->gameObject());
  world.step(0.1f);
  EXPECT_EQ(eng::Camera::main(), nullptr);
}

TEST_F(CameraTest, MainFollowsTheTag) {
  eng::Camera* c = camera("Cam", "Untagged", 0);
  EXPECT_EQ(eng::Camera::main(), nullptr);
  // The tag changes after the camera was added, so the choice cannot be fixed at that moment.
  c->gameObject().setTag("MainCamera");
  EXPECT_EQ(eng::Camera::main(), c);
}

// expected holds pixels in x and y and the distance along the view direction in z.
struct ScreenCase {
  const char* name;
  glm::vec2 screen;
  glm::vec3 cameraEuler;  // degrees
  glm::vec3 point;
  glm::vec3 expected;
};

struct CameraProjectionTest : CameraTest, ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraProjectionTest, WorldToScreenGivesPixelsFromTheBottomLeftAndDepth) {
  const ScreenCase& c = GetParam();
  eng::Camera::screenSize = c.screen;
  eng::Camera* cam = camera("Cam", "MainCamera", 0);
  cam->fieldOfView = 60;
  cam->transform().localPosition = {0, 1, 0};
  // glm builds a quaternion from Euler angles in radians, hence the conversion.
  cam->transform().localRotation = glm::quat(glm::radians(c.cameraEuler));
  EXPECT_TRUE(vecNear(cam->WorldToScreen(c.point), c.expected, 1e-2f));
}

// Half of the 60 degree vertical field of view: at distance d the top edge lies d * tan(30) above
// the axis, about 5.77 at distance 10. The right edge is further out by the aspect ratio, 1280 /
// 720, giving about 10.26.
const float kTan30 = std::tan(glm::radians(30.0f));

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjectionTest,
    ::testing::Values(
        ScreenCase{"Centre", {1280, 720}, {}, {0, 1, 10}, {640, 360, 10}},
        ScreenCase{"TopEdge", {1280, 720}, {}, {0, 1 + 10 * kTan30, 10}, {640, 720, 10}},
        ScreenCase{
            "RightEdge", {1280, 720}, {}, {10 * kTan30 * 1280 / 720, 1, 10}, {1280, 360, 10}},
        ScreenCase{"OtherScreenSizeCentre", {800, 600}, {}, {0, 1, 4}, {400, 300, 4}},
        ScreenCase{"TurnedCameraCentre", {1280, 720}, {0, 90, 0}, {6, 1, 0}, {640, 360, 6}},
        ScreenCase{"BehindHasNegativeDepth", {1280, 720}, {}, {0, 1, -3}, {640, 360, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
