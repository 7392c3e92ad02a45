// Every number a console command takes is finite and within its command's range, or the command
// fails naming the range before it runs a frame or touches the player.
#include <gmock/gmock.h>

#include "console_fixture.h"

namespace console_test {
namespace {

using ::testing::HasSubstr;

TEST_F(ConsoleTest, NumbersOutsideTheirRangeAreRefusedNamingTheRange) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"frames -1", "'-1' is out of range; give a frame count from 0 to 1000000 (usage: frames N)"},
      {"frames 1000001", "'1000001' is out of range; give a frame count from 0 to 1000000"},
      {"frames 2147483647", "'2147483647' is out of range; give a frame count from 0 to 1000000"},
      {"frames 99999999999", "'99999999999' is not a whole number; give a frame count"},
      {"frames 2.5", "'2.5' is not a whole number; give a frame count from 0 to 1000000"},
      {"wait nan", "'nan' is not a finite number; give a duration in seconds from 0 to 3600"},
      {"wait inf", "'inf' is not a finite number; give a duration in seconds"},
      {"wait 1e30", "'1e30' is out of range; give a duration in seconds from 0 to 3600"},
      {"wait 1e17", "'1e17' is out of range"},
      {"wait -1", "'-1' is out of range; give a duration in seconds"},
      {"wait soon",
       "'soon' is not a number; give a duration in seconds from 0 to 3600 (usage: "
       "wait SECONDS)"},
      {"timescale -2", "'-2' is out of range; give a time scale from 0 to 100"},
      {"timescale nan", "'nan' is not a finite number; give a time scale"},
      {"hold Fire 1e30",
       "'1e30' is out of range; give a duration in seconds from 0 to 3600 "
       "(usage: hold BUTTON SECONDS)"},
      {"hold Fire -0.5", "'-0.5' is out of range; give a duration in seconds"},
      {"move nan 0 1", "'nan' is not a finite number; give a move stick axis from -1 to 1"},
      {"move 0 -inf 1", "'-inf' is not a finite number; give a move stick axis"},
      {"move 0 1 -1", "'-1' is out of range; give a duration in seconds"},
      {"teleport nan 0 0",
       "'nan' is not a finite number; give a coordinate in metres from "
       "-100000 to 100000 (usage: teleport TARGET|X Y Z)"},
      {"teleport 0 inf 0", "'inf' is not a finite number; give a coordinate in metres"},
      {"teleport 0 0 1e38", "'1e38' is out of range; give a coordinate in metres"},
      {"teleport 0 0 -100001", "'-100001' is out of range; give a coordinate in metres"},
      {"walk-to /Hub 1e30", "'1e30' is out of range; give a duration in seconds"},
  };
  for (const auto& c : cases) EXPECT_THAT(errorOf(c.line), HasSubstr(c.message)) << c.line;
  EXPECT_EQ(world.time.frame, 0u);
}

TEST_F(ConsoleTest, NumbersAtTheEdgesOfTheirRangesAreAccepted) {
  for (const char* line : {"frames 0", "wait 0", "timescale 100", "hold Fire 0", "move -1 1 0",
                           "move 1 -1 0.02", "timescale 0"})
    EXPECT_NO_THROW(run(line)) << line;
  EXPECT_EQ(world.time.frame, 2u);  // 0.02 s at 1/60 s a frame
  // Long frames and paused game time (timescale 0 above) keep the longest wait quick.
  app::Console slow(world, app::ConsoleOptions{.frameTime = 100}, out, err);
  slow.execute("wait 3600");
  EXPECT_EQ(world.time.frame, 38u);
}

// set and call read every number of a value (vectors, rotations, colours, arrays) as finite, and
// within the declared bounds of the field it goes to, records' fields included.
TEST_F(ConsoleTest, ValuesForFieldsAndArgumentsAreFiniteAndWithinTheirFieldsBounds) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"set @ConsoleHub.probe.speed nan",
       "cannot set @ConsoleHub.probe.speed to 'nan': 'nan' is not finite; nan and inf are refused"},
      {"set /Hub/Left.offset (1 inf 0)", "'(1 inf 0)' is not finite"},
      {"set /Hub/Left.tint (1 1 -nan 1)", "'(1 1 -nan 1)' is not finite"},
      {"set /Hub/Left.turn (1 0 0 -inf)", "'(1 0 0 -inf)' is not finite"},
      {"set /Hub/Left.offset (1 1e39 0)", "'1e39' is not a number"},
      {"set @ConsoleHub.wave.count 11",
       "cannot set @ConsoleHub.wave.count to '11': must be from 0 to 10, got 11"},
      {"set @ConsoleHub.waves[0].count -1", "must be from 0 to 10, got -1"},
      {"call @ConsoleHub.Schedule inf",
       "argument 1 of ConsoleHub.Schedule ('inf'): 'inf' is not finite"},
      {"set /Hub.localPosition 0 100001 0",
       "each number must be a coordinate in metres from -100000 to 100000, got 100001"},
      {"set /Hub.eulerAngles 0 400 0", "each number must be an angle in degrees from -360 to 360"},
      {"set /Hub.localScale 1 1 -1001", "each number must be a scale factor from -1000 to 1000"},
      {"set /Hub.localRotation 0 0 0 0", "a quaternion of length 0 is no rotation"},
  };
  for (const auto& c : cases) EXPECT_THAT(errorOf(c.line), HasSubstr(c.message)) << c.line;
  EXPECT_EQ(left->offset, glm::vec3(0));
  EXPECT_EQ(hub->wave.count, 2);
  EXPECT_EQ(hub->waves[0].count, 1);
  EXPECT_FALSE(hub->isInvoking("Ping"));
  EXPECT_EQ(hubObject->transform().localRotation, glm::quat(1, 0, 0, 0));
}

// A world position or scale below a parent flattened to 0 cannot be reached; the set says so and
// leaves the object where it was.
TEST_F(ConsoleTest, WorldTransformsBelowAFlattenedParentAreRefused) {
  run("set /Hub.localScale 0 1 1");
  EXPECT_THAT(errorOf("set /Hub/Left.position 1 2 3"), HasSubstr("a parent has a scale of 0"));
  EXPECT_THAT(errorOf("set /Hub/Left.scale 1 1 1"), HasSubstr("a parent has a scale of 0"));
  EXPECT_EQ(run("get /Hub/Left.localPosition"), "(0 0 0)");
  EXPECT_EQ(run("get /Hub/Left.localScale"), "(1 1 1)");
}

}  // namespace
}  // namespace console_test
