#pragma once
// Which addresses the game may hand to a browser: http and https only.
#include <string>
#include <string_view>

namespace eng {

// Empty when `url` is an http or https address with a host (the scheme in any case); otherwise
// why it is refused.
std::string webAddressProblem(std::string_view url);

}  // namespace eng
