#pragma once
// The full-screen ad a simulated SDK has open, so that a window front end can stand in for it
// with a placeholder the player closes. The SDK sets it when the ad opens and clears it when the
// ad closes; Close() makes the ad's close answer due at once, as a viewer's close button would.
#include <functional>
#include <string>

namespace ads {

struct AdScreen {
  static inline std::string open;     // "interstitial", "rewarded video", ...; empty: none
  static inline double closesAt = 0;  // world real time at which it closes by itself

  static void opened(std::string kind, double closesAt, std::function<void()> closeNow);
  static void closed();
  static void Close();  // nothing when no ad is open

 private:
  static inline std::function<void()> closeNow_;
};

}  // namespace ads
