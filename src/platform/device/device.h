#pragma once
// Services of the device the game runs on. Headless they only record what was asked, so tests
// and the console (`get Device.openedUrls`) can check it; the window program sets openInDesktop
// so web addresses really open.
#include <string>
#include <vector>

#include "platform/runtime/reflection.h"

namespace eng {

struct Device {
  // Settings.
  static inline bool openInDesktop = false;    // hand accepted addresses to xdg-open
  static inline bool networkReachable = true;  // tests turn it off
  static inline bool neverSleep = false;       // keep the screen on

  // Recorded requests.
  static inline std::vector<std::string> openedUrls;
  static inline bool quitRequested = false;  // the program loop ends when it sees this
  static inline int cursorLockReleases = 0;

  // Accepts http and https addresses only; anything else is refused with an error line.
  static bool OpenURL(const std::string& url);
  static void Quit();
  static void ReleaseCursorLock();

  static void bind(Binder<Device>& b) {
    b.staticField("openInDesktop", &openInDesktop);
    b.staticField("networkReachable", &networkReachable);
    b.staticField("neverSleep", &neverSleep);
    b.staticField("openedUrls", &openedUrls);
    b.staticField("quitRequested", &quitRequested);
    b.staticField("cursorLockReleases", &cursorLockReleases);
  }
};

}  // namespace eng
