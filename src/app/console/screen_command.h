#pragma once
// `screenshot FILE.png`: what a person would see now, when the console runs with a window.
#include <span>

#include "app/console/command.h"

namespace app {

std::span<const Command> screenCommands();

}  // namespace app
