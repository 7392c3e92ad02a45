#pragma once
// Which addresses the game may hand to a browser: http and https only, read the way browsers read
// them, so the host found here is the host the browser goes to.
#include <string>
#include <string_view>

namespace eng {

// Empty when `url` is an http or https address with a host (the scheme in any case); otherwise
// why it is refused.
std::string webAddressProblem(std::string_view url);

// The host (with any port removed) a browser opens for `url`; empty when the address is refused.
std::string_view webAddressHost(std::string_view url);

}  // namespace eng
