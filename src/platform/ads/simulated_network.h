#pragma once
// The settings a simulated ad network reads when it decides an answer, and its record of calls.
// `Network` derives from SimulatedNetwork<Network>, so each network keeps settings of its own.
#include <string>
#include <vector>

#include "platform/runtime/reflection.h"

namespace ads {

template <class Network>
struct SimulatedNetwork {
  static inline float responseDelay = 0.25f;     // real seconds from a request to its answer
  static inline float watchTime = 2.0f;          // real seconds a shown ad stays open
  static inline bool noFill = false;             // loads find no ad
  static inline bool failToLoad = false;         // loads fail
  static inline bool failToShow = false;         // shows fail
  static inline bool skipAds = false;            // the viewer skips every ad shown
  static inline bool clickAds = false;           // the viewer clicks every ad shown
  static inline std::vector<std::string> calls;  // the calls made, oldest first

  // Puts every setting back to its default and clears the record.
  static void resetSimulation() {
    responseDelay = 0.25f;
    watchTime = 2.0f;
    noFill = failToLoad = failToShow = skipAds = clickAds = false;
    calls.clear();
  }

  static void bindSimulation(eng::Binder<Network>& b) {
    b.staticField("responseDelay", &responseDelay);
    b.staticField("watchTime", &watchTime);
    b.staticField("noFill", &noFill);
    b.staticField("failToLoad", &failToLoad);
    b.staticField("failToShow", &failToShow);
    b.staticField("skipAds", &skipAds);
    b.staticField("clickAds", &clickAds);
    b.staticField("calls", &calls);
  }
};

}  // namespace ads
