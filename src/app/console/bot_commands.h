#pragma once
// The commands a bot plays with, acting through the kit as a player would: teleport, look-at,
// press, hold, move, walk-to.
#include <span>

#include "app/console/command.h"

namespace app {

std::span<const Command> botCommands();

}  // namespace app
