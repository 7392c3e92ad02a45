#pragma once
// Hands an address to the desktop's opener (xdg-open) as a single argument, without a shell, and
// does not wait for it. Errors are logged.
#include <string>

namespace eng {

bool openWithDesktop(const std::string& url);

}  // namespace eng
