#pragma once
// The captions of one level's cutscene, in order, and the waits between them: delays[i] is the
// wait in seconds between caption i - 1 and caption i (delays[0] is not used).
#include <string>
#include <vector>

#include "platform/runtime/reflection.h"

struct CutSceneStringsStruct {
  std::vector<std::string> CutSceneStrings;
  std::vector<float> delays;

  static void bind(eng::RecordBinder<CutSceneStringsStruct>& b) {
    b.field("CutSceneStrings", &CutSceneStringsStruct::CutSceneStrings);
    b.field("delays", &CutSceneStringsStruct::delays);
  }
};
