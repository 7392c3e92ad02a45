#pragma once
// Process-wide counts of what the audio sources did, beside their log lines, so tests and the
// console (`get AudioCounts.plays`) can check what would have been heard.
#include "platform/runtime/reflection.h"

namespace eng {

struct AudioCounts {
  static inline int plays = 0;     // main clips started
  static inline int oneShots = 0;  // overlapping one-shots started
  static inline int stops = 0;     // sources stopped while something played
  static inline int muteChanges = 0;

  static void bind(Binder<AudioCounts>& b) {
    b.staticField("plays", &plays);
    b.staticField("oneShots", &oneShots);
    b.staticField("stops", &stops);
    b.staticField("muteChanges", &muteChanges);
  }
};

}  // namespace eng
