// Scenes, time and the log: load, scene, frames, wait, timescale, log.
#include <fmt/format.h>

#include <cmath>

#include "app/console/command.h"
#include "app/console/console_error.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/value_text.h"
#include "platform/runtime/world.h"

namespace app {

namespace {

constexpr std::string_view kFramesUsage = "frames N";
constexpr std::string_view kWaitUsage = "wait SECONDS";
constexpr std::string_view kTimescaleUsage = "timescale [VALUE]";

constexpr NumberRange kFrameCountRange{0, 1000000, "a frame count"};
constexpr NumberRange kTimeScaleRange{0, 100, "a time scale"};

void runFrames(Session& s, long count) {
  for (long i = 0; i < count; ++i) s.world.step(s.options.frameTime);
}

// The loader explains a failure through `error`, and the ConsoleError repeats that text next to
// the scene name.
Output load(Session& s, Args args) {
  std::string error;
  if (!s.world.scenes().load(args[0].text, &error))
    throw ConsoleError(fmt::format("cannot load scene '{}': {}", args[0].text, error));
  return {};
}

Output scene(Session& s, Args) {
  const std::string& name = s.world.scenes().activeScene();
  return name.empty() ? "none" : name;
}

Output frames(Session& s, Args args) {
  // The count is read and checked against its range before the first frame runs.
  runFrames(s, intArgument(args[0], kFrameCountRange, kFramesUsage));
  return {};
}

// The fewest whole frames that cover the time (a hair of rounding error does not add a frame).
Output wait(Session& s, Args args) {
  const float seconds = floatArgument(args[0], kDurationRange, kWaitUsage);
  // With a frame time of 1/60, wait 0.51 comes to 30.6 and runs 31 frames. If rounding turns 0.5 s
  // into 30.000001, taking off 1e-4 keeps it at 30 instead of 31. wait 0 rounds up to zero and
  // runs nothing.
  runFrames(s, std::lround(std::ceil(seconds / s.options.frameTime - 1e-4)));
  return {};
}

Output timescale(Session& s, Args args) {
  // Without an argument the command only reads the scale and returns its text as output.
  if (args.empty()) return eng::formatFloat(s.world.time.timeScale);
  const float scale = floatArgument(args[0], kTimeScaleRange, kTimescaleUsage);
  s.world.time.timeScale = scale;
  return {};
}

Output log(Session& s, Args) {
  // The reader prints the lines itself, so nothing is returned as command output.
  s.log.printUnread();
  return {};
}

// The two numbers in a row are the fewest and most arguments. load, frames and wait index args[0]
// untested because their minimum is 1; lowering it needs a test like the one in timescale.
constexpr Command kCommands[] = {
    {"load", "", "load SCENE", "replaces the loaded scene with scenes/SCENE.json", 1, 1, load},
    {"scene", "", "scene", "prints the active scene's name (none before the first load)", 0, 0,
     scene},
    {"frames", "", kFramesUsage, "runs N frames of the fixed frame time", 1, 1, frames},
    {"wait", "", kWaitUsage,
     "runs as many fixed frames as cover SECONDS of real time (game time moves by the time scale)",
     1, 1, wait},
    {"timescale", "", kTimescaleUsage, "prints the time scale, or sets it (0 pauses game time)", 0,
     1, timescale},
    {"log", "", "log", "prints the engine log lines since the last `log` to standard error", 0, 0,
     log},
};

}  // namespace

std::span<const Command> worldCommands() {
  return kCommands;
}

}  // namespace app
