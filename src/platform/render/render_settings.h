#pragma once
// Process-wide rendering settings (fog), read by the window front end and the console
// (RenderSettings.fogEndDistance).
#include "platform/runtime/reflection.h"

namespace eng {
ENGINE_ENUM(FogMode, Linear)
}  // namespace eng

namespace eng {

struct RenderSettings {
  static bool fog;
  static FogMode fogMode;
  // Linear fog: none nearer than the start distance, full at the end distance (metres).
  static float fogStartDistance;
  static float fogEndDistance;
  static Color fogColor;

  static void bind(Binder<RenderSettings>& b);
};

}  // namespace eng
