#pragma once
// The bot's `use`: presses the HUD's use button as a player's finger would, so it does nothing
// while the button is hidden (no interactable in sight, or the controls hidden).
#include <span>

#include "app/console/command.h"

namespace app {

std::span<const Command> useCommands();

}  // namespace app
