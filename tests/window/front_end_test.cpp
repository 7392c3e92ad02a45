// The window front end on the real scenes: what the screen shows, and what clicks and keys do.
#include <gtest/gtest.h>

#include "ads/ads_controller.h"
#include "platform/ads/ad_screen.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/touch_input.h"
#include "platform/runtime/object.h"
#include "platform/ui/page_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/window/ad_placeholder.h"
#include "platform/window/tone_audio.h"
#include "platform/window/ui_renderer.h"
#include "window_fixture.h"

namespace window_test {
namespace {

using eng::window::Rect;
namespace looks = eng::window::looks;

// A point inside a button's face, clear of its label.
glm::vec2 faceOf(const eng::window::UiItem& button) {
  // For a box from (100, 50) to (300, 90) this is (104, 70).
  return {button.box.min.x + 4, button.box.center().y};
}

TEST_F(WindowTest, ConsentAndMainMenuDrawTheirButtonsAndTitles) {
  struct Screen {
    const char* scene;
    std::vector<const char*> buttons;
    const char* title;
  };
  const Screen screens[] = {
      {"Launch", {"/Consent/AcceptBtn", "/Consent/PolicyBtn"}, "/Consent/Title"},
      {"MainMenu",
       {"/Menu/Home/Play", "/Menu/Home/Settings", "/Menu/Home/Quit"},
       "/Menu/Home/Title"},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.scene);
    ASSERT_TRUE(load(screen.scene));
    for (const char* path : screen.buttons) {
      const auto& button = item(path);
      EXPECT_GT(button.box.size().x, 40) << path;
      // The face is probed at a single point, while the label is found by counting bright pixels
      // over the whole button.
      EXPECT_TRUE(near(pixel(faceOf(button)), looks::kButton)) << path;
      EXPECT_GT(brightPixels(button.box), 30) << path << ": its label is drawn";
    }
    // The title's letters are drawn in its colour where its text sits, nothing above it.
    const auto& title = item(screen.title);
    const eng::Color colour = title.text->color;
    // Counts pixels within a tolerance of the title's colour, so the smoothed edges of the letters
    // need not match exactly.
    int lit = 0;
    for (auto y = static_cast<int>(title.box.min.y); y < static_cast<int>(title.box.max.y); ++y)
      for (auto x = static_cast<int>(title.box.min.x); x < static_cast<int>(title.box.max.x); ++x)
        lit += near(pixel({x, y}), colour, 12);
    EXPECT_GT(lit, 100);
    EXPECT_EQ(brightPixels({{0, 0}, {800, 20}}), 0);
  }
}

TEST_F(WindowTest, ClickingAMenuButtonOpensItsPanel) {
  const std::pair<const char*, const char*> cases[] = {
      {"/Menu/Home/Play", "/Menu/ModesPanel"},
      {"/Menu/Home/Settings", "/Menu/SettingsPanel"},
      {"/Menu/Home/Quit", "/Menu/QuitGamePanel"},
  };
  for (const auto& [button, panel] : cases) {
    SCOPED_TRACE(button);
    // Loading the scene again for each case closes the panel the last click opened and brings the
    // home buttons back.
    ASSERT_TRUE(load("MainMenu"));
    // Without this check a panel that was open from the start would pass as opened by the click.
    ASSERT_FALSE(world->findByPath(panel)->activeSelf());
    click(centreOf(button));
    frames(2);
    EXPECT_TRUE(world->findByPath(panel)->activeInHierarchy());
  }
  // A click beside every button opens nothing.
  ASSERT_TRUE(load("MainMenu"));
  click({4, 4});
  frames(2);
  EXPECT_FALSE(world->findByPath("/Menu/ModesPanel")->activeSelf());
}

TEST_F(WindowTest, KeysMoveThePlayerAndTheMouseTurnsHim) {
  ASSERT_TRUE(load("Launch", 1));  // the first-run settings, look sensitivity among them
  ASSERT_TRUE(load("Gameplay", 10));
  eng::GameObject* player = world->findByPath("/Player");
  auto* look = world->findByPath("/Player/FPSCamera")->getComponent<kit::LookController>();
  const glm::vec3 start = player->transform().position();
  // Taken before the walk. The dot product with it measures only the distance covered along the
  // starting direction, so sliding sideways would not count.
  const glm::vec3 forward = player->transform().forward();
  key(SDL_SCANCODE_W, true);
  frames(30);
  key(SDL_SCANCODE_W, false);
  const glm::vec3 moved = player->transform().position() - start;
  EXPECT_GT(glm::dot(moved, forward), 0.5f);

  // The yaw is compared with its value just before the motion, so what the walk did to it plays no
  // part.
  const float yaw = look->yaw();
  mouseMotion({200, 0});
  frames(2);
  EXPECT_GT(look->yaw() - yaw, 5);
}

TEST_F(WindowTest, ThePauseKeyPausesAndResumes) {
  ASSERT_TRUE(load("Gameplay", 5));
  key(SDL_SCANCODE_ESCAPE, true);
  // The release makes the later Escape a new press and not a key still held down.
  key(SDL_SCANCODE_ESCAPE, false);
  frames(2);
  EXPECT_EQ(world->time.timeScale, 0);
  EXPECT_TRUE(world->findByPath("/HUD/PausePanel")->activeInHierarchy());
  // Sent while the time scale is 0, so it also shows that input is still read in a paused game.
  key(SDL_SCANCODE_ESCAPE, true);
  frames(2);
  EXPECT_EQ(world->time.timeScale, 1);
  EXPECT_FALSE(world->findByPath("/HUD/PausePanel")->activeSelf());
}

TEST_F(WindowTest, AMissionFrameShowsTheWorldAndTheCrosshairAtTheCentre) {
  ASSERT_TRUE(load("Gameplay", 5));
  // Samples every ninth pixel both ways, 89 columns by 50 rows or 4450 points, and packs each
  // colour into one integer so that the set counts distinct colours.
  std::set<int> colours;
  for (int y = 0; y < 450; y += 9)
    for (int x = 0; x < 800; x += 9) {
      const Rgb p = pixel({x, y});
      colours.insert((p.r << 16) | (p.g << 8) | p.b);
    }
  EXPECT_GT(colours.size(), 20u) << "the frame is not blank";
  const auto& crosshair = item("/HUD/Crosshair");
  // The frame is 800 by 450, so its centre is (400, 225). The box may be off by less than a pixel,
  // and the next check looks for bright pixels in the 16 px square around that point.
  EXPECT_LT(glm::length(crosshair.box.center() - glm::vec2(400, 225)), 1);
  EXPECT_GT(brightPixels({{392, 217}, {408, 233}}, 230), 10);
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

TEST_F(WindowTest, AButtonsClickSoundsAToneOnTheAudioDevice) {
  ASSERT_TRUE(load("Launch", 1));  // the first-run settings: sound effects on
  ASSERT_TRUE(load("MainMenu"));
  ASSERT_TRUE(frontEnd->audio().hasDevice()) << "the dummy audio driver gives a device";
  // Read after both scenes have loaded, so tones started until then do not count for the click.
  const int before = frontEnd->audio().tonesStarted();
  click(centreOf("/Menu/Home/Settings"));
  frames(2);
  EXPECT_GT(frontEnd->audio().tonesStarted(), before);
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

TEST_F(WindowTest, AnAdShownCoversTheScreenUntilThePlayerClosesIt) {
  // The 60 frames give the controller time to have the ad ready before it is asked to show one.
  ASSERT_TRUE(load("MainMenu", 60));  // the ad controller loads an interstitial
  auto* ads = world->findObjectOfType<AdsController>();
  ASSERT_NE(ads, nullptr);
  ads->ShowInterstitialWithFallback();
  frames(30);
  ASSERT_FALSE(ads::AdScreen::open.empty());
  // Kept for the whole test, so the same pixel is compared while the ad covers the menu and after
  // it has closed.
  const glm::vec2 play = faceOf(item("/Menu/Home/Play"));
  EXPECT_FALSE(near(pixel(play), looks::kButton)) << "the menu is hidden under the ad";
  click({400, 225});  // beside the close button: the ad stays
  frames(2);
  EXPECT_FALSE(ads::AdScreen::open.empty());
  // Asks the layout function for the button's place at this frame size, so the test does not
  // repeat its coordinates.
  click(eng::window::adCloseButton({800, 450}).center());
  frames(2);
  EXPECT_TRUE(ads::AdScreen::open.empty());
  EXPECT_TRUE(near(pixel(play), looks::kButton));
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

TEST_F(WindowTest, F1ShowsTheDeveloperOverlayOverTheGame) {
  ASSERT_TRUE(load("MainMenu"));
  const Rect corner{{14, 14}, {300, 120}};
  // The menu may have bright pixels in this corner already, so the overlay's text is measured as
  // an increase over this count.
  const int before = brightPixels(corner, 150);
  key(SDL_SCANCODE_F1, true);
  frames(2);
  EXPECT_TRUE(frontEnd->overlay().visible());
  EXPECT_GT(brightPixels(corner, 150), before + 200) << "its frame-time and object lines";
  // The same key hides the overlay again, and one frame is enough for it.
  key(SDL_SCANCODE_F1, true);
  frames(1);
  EXPECT_FALSE(frontEnd->overlay().visible());
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

TEST_F(WindowTest, DragsMoveSlidersAndSwipePages) {
  ASSERT_TRUE(load("Launch", 1));
  ASSERT_TRUE(load("MainMenu"));
  click(centreOf("/Menu/Home/Settings"));
  frames(2);
  const auto& track = item("/Menu/SettingsPanel/Sensitivity");
  auto* slider = track.slider;
  ASSERT_NE(slider, nullptr);
  // Runs from just inside the left end of the item to just inside the right end, a few pixels
  // above its lower edge.
  drag({track.box.min.x + 2, track.box.max.y - 4}, {track.box.max.x - 1, track.box.max.y - 4});
  const float span = slider->maxValue - slider->minValue;
  // Allows 5% of the range, since the drag stops short of the edge: with limits of 0 and 10 the
  // value must lie within 0.5 of 10.
  EXPECT_NEAR(slider->value, slider->maxValue, 0.05f * span);

  // The settings panel is closed first, then the way to the levels goes through Play and Story, as
  // a player would take it.
  click(centreOf("/Menu/SettingsPanel/Close"));
  click(centreOf("/Menu/Home/Play"));
  frames(1);
  click(centreOf("/Menu/ModesPanel/Story"));
  frames(30);
  const auto& pager = item("/Menu/LevelsPanel/Pager");
  ASSERT_NE(pager.pageView, nullptr);
  // The starting page is read and not assumed, so the test needs only that another page follows
  // it.
  const int page = pager.pageView->currentPage();
  const glm::vec2 c = pager.box.center();
  // The distance follows the pager's width: on one 500 px wide the pointer travels 200 px to the
  // left.
  drag(c, c - glm::vec2(pager.box.size().x * 0.4f, 0));  // to the left: the next page
  EXPECT_EQ(pager.pageView->currentPage(), page + 1);
}

TEST_F(WindowTest, TheOnScreenControlsWorkWithTheFreedMouse) {
  ASSERT_TRUE(load("Launch", 1));
  ASSERT_TRUE(load("Gameplay", 5));
  key(SDL_SCANCODE_TAB, true);  // the cursor is free for the touch controls
  key(SDL_SCANCODE_TAB, false);
  const glm::vec2 fire = centreOf("/HUD/PlayerControls/FireBtn");
  mouseButton(fire, true);
  frames(2);
  EXPECT_TRUE(kit::TouchInput::IsButtonHeld("Fire")) << "held while the button is down";
  mouseButton(fire, false);
  // Checked without running more frames, so the release itself must end the hold.
  EXPECT_FALSE(kit::TouchInput::IsButtonHeld("Fire"));

  // A drag in the lower left is the move stick: pushed up, the player walks forward.
  eng::GameObject* player = world->findByPath("/Player");
  const glm::vec3 start = player->transform().position();
  const glm::vec2 stick{100, 380};
  mouseButton(stick, true);
  // Screen y grows downwards, so taking 60 away moves the pointer up, from (100, 380) to (100,
  // 320).
  mouseTo(stick - glm::vec2(0, 60));
  frames(30);
  mouseButton(stick - glm::vec2(0, 60), false);
  EXPECT_GT(glm::dot(player->transform().position() - start, player->transform().forward()), 0.5f);
  EXPECT_EQ(kit::TouchInput::MoveStick(), glm::vec2(0)) << "let go, the stick centres";
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

// The two touches are told apart by their ids, 1 on the stick and 2 on the fire button. Lifting 2
// first shows that ending one touch leaves the other in force.
TEST_F(WindowTest, TwoFingersSteerAndFireAtOnce) {
  ASSERT_TRUE(load("Launch", 1));
  ASSERT_TRUE(load("Gameplay", 5));
  const glm::vec2 stick{100, 380};
  const glm::vec2 fire = centreOf("/HUD/PlayerControls/FireBtn");
  finger(SDL_FINGERDOWN, 1, stick);
  finger(SDL_FINGERDOWN, 2, fire);
  finger(SDL_FINGERMOTION, 1, stick - glm::vec2(0, 60));
  frames(2);
  // Up on the screen is positive on the stick, although the finger's y went down by 60.
  EXPECT_GT(kit::TouchInput::MoveStick().y, 0.5f);
  EXPECT_TRUE(kit::TouchInput::IsButtonHeld("Fire"));
  finger(SDL_FINGERUP, 2, fire);
  EXPECT_FALSE(kit::TouchInput::IsButtonHeld("Fire"));
  EXPECT_GT(kit::TouchInput::MoveStick().y, 0.5f) << "the other finger still steers";
  finger(SDL_FINGERUP, 1, stick - glm::vec2(0, 60));
  EXPECT_EQ(kit::TouchInput::MoveStick(), glm::vec2(0));
}

}  // namespace
}  // namespace window_test
