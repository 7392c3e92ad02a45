#pragma once
// `map FILE.png [--around X Z RADIUS]`: draws the scene as it stands now, with the player where
// he is, so a failing script can show where he stood and what was near.
#include <span>

#include "app/console/command.h"

namespace app {

std::span<const Command> mapCommands();

}  // namespace app
