#pragma once
// Messages for the player from outside any screen, such as the preference store's troubles at
// start-up. They wait here until a screen that shows notices takes them, so each is shown once.
#include <string>

class PlayerNotice {
 public:
  // The messages waiting to be shown, one a line; empty when none is.
  static inline std::string pending;

  static void post(const std::string& message);
  // The waiting messages, which are gone from here once taken.
  static std::string take();

  template <typename B>
  static void bind(B& b) {
    b.staticField("pending", &pending);
  }
};
