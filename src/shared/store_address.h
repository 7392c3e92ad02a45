#pragma once
// The app store's details page of an application.
#include <string>
#include <string_view>

// `value` percent-encoded for a query: every byte but letters, digits and -._~ as %XX.
std::string escapeQueryValue(std::string_view value);

// storeAddress + "/store/apps/details?id=" + the escaped application id.
std::string storeDetailsAddress(std::string_view storeAddress, std::string_view appId);
