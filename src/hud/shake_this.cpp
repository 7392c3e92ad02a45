/*
 * Checks what a camera shake needs before asking for it. A missing service or a number that is not
 * finite is logged against this object and ends the trigger without a shake.
 */
#include "hud/shake_this.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/kit/effects/camera_shake_service.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(ShakeThis)

void ShakeThis::bind(eng::Binder<ShakeThis>& b) {
  b.field("Magnitude", &ShakeThis::Magnitude);
  b.field("Roughness", &ShakeThis::Roughness);
  b.field("FadeIn", &ShakeThis::FadeIn);
  b.field("FadeOut", &ShakeThis::FadeOut);
  b.method("Trigger_Shake", &ShakeThis::Trigger_Shake);
}

void ShakeThis::Trigger_Shake() {
  // Looked up at each trigger and not kept, so the component holds no reference of its own to a
  // service that may be gone.
  kit::CameraShakeService* service = kit::CameraShakeService::Instance.get();
  if (!service) {
    eng::Log::error(
        "ShakeThis.Trigger_Shake found no CameraShakeService in the scene; add one to shake the "
        "camera",
        &gameObject());
    return;
  }
  // Infinities and not-a-number values are refused; zero and negative numbers reach the service as
  // they are.
  if (!std::isfinite(Magnitude) || !std::isfinite(Roughness) || !std::isfinite(FadeIn) ||
      !std::isfinite(FadeOut)) {
    // A shake of such numbers would move the camera to a point that is not a number.
    eng::Log::error(fmt::format("ShakeThis.Trigger_Shake refused: Magnitude {}, Roughness {}, "
                                "FadeIn {} and FadeOut {} must all be finite numbers",
                                Magnitude, Roughness, FadeIn, FadeOut),
                    &gameObject());
    return;
  }
  service->Shake(Magnitude, Roughness, FadeIn, FadeOut);
}
