#pragma once
// `fps play`: opens the store, the world and the window, and plays until the window closes.
#include <iosfwd>

#include "app/play.h"

namespace app {

int runPlay(const PlaySettings& settings, std::ostream& out, std::ostream& err);

}  // namespace app
