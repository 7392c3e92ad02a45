/*
 * Keeps device requests in static fields and logs them. OpenURL lets webAddressProblem judge the
 * address first, so refused ones are logged but not recorded.
 */
#include "platform/device/device.h"

#include <fmt/format.h>

#include "platform/device/desktop_opener.h"
#include "platform/device/web_address.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER_STATICS(eng::Device)

namespace eng {

bool Device::OpenURL(const std::string& url) {
  if (std::string problem = webAddressProblem(url); !problem.empty()) {
    Log::error(fmt::format("device: refused to open \"{}\": {}", url, problem));
    return false;
  }
  openedUrls.push_back(url);
  Log::info(fmt::format("device: open web address {}", url));
  // With openInDesktop off, recording the address is enough for success; otherwise the result
  // tells whether the opener could be started.
  return !openInDesktop || openWithDesktop(url);
}

void Device::Quit() {
  quitRequested = true;
  Log::info("device: quit requested");
}

void Device::ReleaseCursorLock() {
  ++cursorLockReleases;
  Log::info("device: cursor lock released");
}

}  // namespace eng
