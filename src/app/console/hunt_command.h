#pragma once
// `hunt [SECONDS]`: the bot plays against the scene's enemies the way a careful player would.
#include <span>

#include "app/console/command.h"

namespace app {

std::span<const Command> huntCommands();

}  // namespace app
