/*
 * Builds the store's details address, percent-encoding the application id so that characters such
 * as & or = cannot break the query.
 */
#include "shared/store_address.h"

#include <fmt/format.h>

namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string escapeQueryValue(std::string_view value) {
  std::string out;
  // Read as unsigned bytes, so those above 0x7F format as two hex digits: UTF-8 "é" becomes
  // %C3%A9.
  for (unsigned char c : value) {
    if (unreserved(c))
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

std::string storeDetailsAddress(std::string_view storeAddress, std::string_view appId) {
  return fmt::format("{}/store/apps/details?id={}", storeAddress, escapeQueryValue(appId));
}
