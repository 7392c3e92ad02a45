/*
 * Hands the file name to the screenshot callback in the session's options, which is empty when the
 * console has no window, and prints nothing on success.
 */
#include "app/console/screen_command.h"

#include <fmt/format.h>

#include "app/console/console_error.h"

namespace app {

namespace {

Output screenshot(Session& s, Args args) {
  if (!s.options.screenshot)
    throw ConsoleError(
        "screenshot needs a window: run the script with `fps console --window` (with no display, "
        "set SDL_VIDEODRIVER=offscreen)");
  const std::string& path = args[0].text;
  try {
    s.options.screenshot(path);
  } catch (const std::exception& e) {
    // Rethrown as a ConsoleError with the same text, so the callback's reason reaches the caller
    // as the console's own kind of error.
    throw ConsoleError(e.what());
  }
  return std::nullopt;
}

const Command kCommands[] = {
    {"screenshot", "", "screenshot FILE.png",
     "draws the game as it is now and writes the picture (needs --window)", 1, 1, screenshot},
};

}  // namespace

std::span<const Command> screenCommands() {
  return kCommands;
}

}  // namespace app
