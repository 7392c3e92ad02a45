/*
 * Turns the `map` command's words into a MapRequest and hands it to writeLevelMap together with
 * the world. The request is filled in completely before any drawing starts, so a malformed option
 * is reported without reaching the writer.
 */
#include "app/console/map_command.h"

#include <fmt/format.h>

#include "app/console/console_error.h"
#include "app/level_map_file.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/world.h"

namespace app {

namespace {

constexpr std::string_view kMapUsage = "map FILE.png [--around X Z RADIUS]";
constexpr NumberRange kRadiusRange{0.1, 100000, "a radius in metres"};

Output map(Session& s, Args args) {
  MapRequest request;
  request.file = args[0].text;
  request.playerLabel = "player";
  const std::string& scene = s.world.scenes().activeScene();
  request.title =
      fmt::format("{} at {:.2f} s", scene.empty() ? "no scene" : scene, s.world.time.gameTime);
  if (args.size() > 1) {
    // The table admits 1 to 5 arguments, but only 1 or 5 make sense: `map a.png --around 3 4` has
    // four and is refused here.
    if (args.size() != 5 || args[1].text != "--around")
      throw ConsoleError(
          fmt::format("map takes FILE.png, then nothing or --around X Z RADIUS "
                      "(usage: {})",
                      kMapUsage));
    request.around = level_map::Area{{floatArgument(args[2], kCoordinateRange, kMapUsage),
                                      floatArgument(args[3], kCoordinateRange, kMapUsage)},
                                     floatArgument(args[4], kRadiusRange, kMapUsage)};
  }
  try {
    // Runtime errors from the writer are rethrown as ConsoleError, keeping their message, so they
    // surface like the command's other errors.
    writeLevelMap(s.world, request);
  } catch (const std::runtime_error& e) {
    throw ConsoleError(e.what());
  }
  return {};
}

constexpr Command kCommands[] = {
    {"map", "", kMapUsage,
     "draws the scene as it is now from above into a PNG file (docs/console.md, Level maps)", 1, 5,
     map},
};

}  // namespace

std::span<const Command> mapCommands() {
  return kCommands;
}

}  // namespace app
