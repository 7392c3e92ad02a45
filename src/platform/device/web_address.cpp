/*
 * Splits an address into scheme and host and explains any refusal. Both public functions run the
 * same parse, one returning its problem and the other its host, so they cannot disagree about an
 * address. The host is a view into the caller's text and is valid only as long as that text is.
 */
#include "platform/device/web_address.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

bool isSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool isSlash(char c) {
  return c == '/' || c == '\\';
}

// Exactly one of the two is non-empty: a refusal has a problem, an accepted address has a host.
struct ParsedAddress {
  std::string problem;
  std::string_view host;
};

// Browsers treat a backslash as a slash in http and https addresses: any run of either after the
// scheme leads to the authority, and either one ends it.
ParsedAddress parse(std::string_view url) {
  if (url.empty()) return {"the address is empty", {}};
  if (std::any_of(url.begin(), url.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
    return {"the address contains spaces or control characters; encode them (%20)", {}};
  size_t colon = url.find(':');
  std::string_view scheme = url.substr(0, colon);
  if (colon == std::string_view::npos || scheme.empty() ||
      !std::isalpha(static_cast<unsigned char>(scheme[0])) ||
      !std::all_of(scheme.begin(), scheme.end(), isSchemeChar))
    return {"the address has no scheme; write it as http://host/... or https://host/...", {}};
  std::string lower = lowercase(scheme);
  if (lower != "http" && lower != "https")
    return {fmt::format("its scheme is '{}'; only http and https addresses are opened", scheme),
            {}};
  std::string_view rest = url.substr(colon + 1);
  if (rest.size() < 2 || !isSlash(rest[0]) || !isSlash(rest[1]))
    return {
        fmt::format("'{}:' must be followed by //host; write it as {}://host/...", scheme, lower),
        {}};
  // With nothing but slashes left the search returns npos; min turns that into the full length,
  // leaving an empty rest that is refused below as having no host.
  rest.remove_prefix(std::min(rest.find_first_not_of("/\\"), rest.size()));
  std::string_view authority = rest.substr(0, rest.find_first_of("/\\?#"));
  // Without an '@', rfind returns npos and adding 1 wraps to 0, which keeps the whole authority.
  // The last '@' counts, so "a@b@host:80" leaves "host:80".
  std::string_view host = authority.substr(authority.rfind('@') + 1);  // after any user info
  // Brackets hold an IPv6 address whose colons are not port marks: "[::1]:80" gives "[::1]", while
  // "host:80" gives "host". A missing ']' wraps to length 0, so the address is refused as having
  // no host.
  host = host.substr(0, host.starts_with('[') ? host.find(']') + 1 : host.rfind(':'));
  if (host.empty()) return {"the address has no host after //", {}};
  return {{}, host};
}

}  // namespace

std::string webAddressProblem(std::string_view url) {
  return parse(url).problem;
}

std::string_view webAddressHost(std::string_view url) {
  return parse(url).host;
}

}  // namespace eng
