// The bot commands, on the kit's player prefab in a small scene: a floor, a high ledge, a marker
// behind a wall.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/console/bot_commands.h"
#include "app/console/console_error.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/player_walker.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"

namespace {

namespace fs = std::filesystem;

struct ConsoleBotTest : ::testing::Test {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  fs::path scenes = fs::temp_directory_path() / ("fps-bot-test-" + std::to_string(::getpid()));
  eng::World world;
  std::ostringstream err;
  // Built from world and err, so it has to stay declared after both of them.
  app::Session session{world, app::ConsoleOptions{}, err};

  void SetUp() override {
    fs::create_directories(scenes / "kit");
    for (const char* prefab : {"Player.json", "Weapons.json"})
      fs::copy_file(fs::path(FPS_SOURCE_SCENES) / "kit" / prefab, scenes / "kit" / prefab);
    fs::copy(fs::path(FPS_SOURCE_SCENES) / "templates", scenes / "templates",
             fs::copy_options::recursive);
    fs::copy(fs::path(FPS_SOURCE_SCENES) / "audio", scenes / "audio", fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene loads. The floor's top is at y 0 and the ledge's at y 10. The wall covers x from -2.5
    // to 5.5 at z 4, between the player's start and the marker.
    std::ofstream(scenes / "BotYard.json") << R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
      {"name": "Ledge", "position": [20, 5, 0],
       "components": [{"type": "BoxCollider", "size": [4, 10, 4]}]},
      {"name": "Wall", "position": [1.5, 1, 4],
       "components": [{"type": "BoxCollider", "size": [8, 2, 0.4]}]},
      {"name": "Marker", "position": [3, 0, 8]},
      {"include": "kit/Player.json"}
    ]})";
    eng::SceneFiles::of(world).setDirectory(scenes);
    std::string error;
    ASSERT_TRUE(world.scenes().load("BotYard", &error)) << error;
    eng::Log::drain();
  }
  void TearDown() override { fs::remove_all(scenes); }

  // Looks the command up by the first word and passes it the rest, without going through a
  // Console, so a ConsoleError reaches the test unchanged. The line needs at least one word. An
  // unknown name is recorded as a test failure and gives an empty output.
  app::Output run(const std::string& line) {
    const std::vector<app::Word> words = app::splitWords(line);
    for (const app::Command& c : app::botCommands())
      if (c.name == words[0].text)
        return c.run(session, std::span<const app::Word>(words).subspan(1));
    ADD_FAILURE() << "no bot command " << words[0].text;
    return {};
  }
  kit::FirstPersonPlayer& player() { return *world.findObjectOfType<kit::FirstPersonPlayer>(); }
};

// The wall stands across the straight line to the marker: the walker goes round it.
TEST_F(ConsoleBotTest, WalkToGoesRoundTheWallOrSaysWhyItCannotArrive) {
  EXPECT_EQ(run("walk-to /Marker 20"), "arrived");
  const glm::vec3 feet = player().transform().position();
  // Only x and z are compared, so the height of the feet plays no part in having arrived.
  EXPECT_LT(glm::distance(glm::vec2(feet.x, feet.z), glm::vec2(3, 8)), 0.5f);
  EXPECT_FALSE(player().walker->sprinting());

  // Back at the origin the marker is about 8.5 units away, too far to reach in the half second
  // allowed next.
  run("teleport 0 0 0");
  EXPECT_THAT([&] { run("walk-to /Marker 0.5"); },
              ::testing::ThrowsMessage<app::ConsoleError>(
                  ::testing::HasSubstr("walk-to /Marker timed out after 0.5 s at ")));
  // The ledge's top is walkable, but no way leads up there.
  EXPECT_THAT([&] { run("walk-to /Ledge 20"); },
              ::testing::ThrowsMessage<app::ConsoleError>(
                  ::testing::HasSubstr("walk-to /Ledge: no way there from ")));
  // The floor is 100 wide and centred on the origin, so it ends at x 50.
  run("teleport 60 0 0");  // beyond the floor
  EXPECT_THAT([&] { run("walk-to /Marker"); },
              ::testing::ThrowsMessage<app::ConsoleError>(
                  ::testing::HasSubstr("are off the walkable ground of the navigation grid")));
}

// The teleport itself is no fall; walking off the ledge afterwards is one.
TEST_F(ConsoleBotTest, TeleportOntoTheLedgeThenWalkingOffItCostsTheFall) {
  run("teleport 20 10 0");
  // Half a second with the stick at rest gives a wrongly counted fall time to show up as lost hit
  // points.
  run("move 0 0 0.5");
  EXPECT_NEAR(player().transform().position().y, 10, 0.05f);
  EXPECT_EQ(player().hitPoints, 100);
  // Full stick for 2.5 s carries the player over the edge, 2 units from the ledge's centre, and
  // leaves time to drop the 10 units to the floor.
  run("move 0 1 2.5");
  EXPECT_NEAR(player().transform().position().y, 0, 0.05f);
  EXPECT_LT(player().hitPoints, 100 - 40);
}

TEST_F(ConsoleBotTest, UnknownButtonsAndBadSticksAreRefusedWithTheChoices) {
  EXPECT_THAT([&] { run("press Fier"); },
              ::testing::ThrowsMessage<app::ConsoleError>(::testing::HasSubstr(
                  "there is no button 'Fier'; the buttons are Fire, Use, Jump")));
  // The first two numbers are the stick's axes and the third is the duration, so it is the 2 that
  // is refused.
  EXPECT_THAT([&] { run("move 0 2 1"); },
              ::testing::ThrowsMessage<app::ConsoleError>(::testing::HasSubstr("-1 to 1")));
}

}  // namespace
