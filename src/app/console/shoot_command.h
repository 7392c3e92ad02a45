#pragma once
// The bot's `shoot TARGET`: aims the player's camera at the target through the look controller
// and fires the weapon in hand once through the Fire button; prints what was hit.
#include <span>

#include "app/console/command.h"

namespace app {

std::span<const Command> shootCommands();

}  // namespace app
