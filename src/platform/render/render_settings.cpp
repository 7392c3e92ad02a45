/*
 * Gives the fog settings their starting values, with fog off and a linear range from 0 to 300, and
 * binds each one as a static field so that it can be read and written by name.
 */
#include "platform/render/render_settings.h"

#include "platform/runtime/component.h"

namespace eng {

bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::Linear;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};

void RenderSettings::bind(Binder<RenderSettings>& b) {
  b.staticField("fog", &RenderSettings::fog);
  b.staticField("fogMode", &RenderSettings::fogMode);
  b.staticField("fogStartDistance", &RenderSettings::fogStartDistance);
  b.staticField("fogEndDistance", &RenderSettings::fogEndDistance);
  b.staticField("fogColor", &RenderSettings::fogColor);
}

}  // namespace eng

ENGINE_REGISTER_STATICS(eng::RenderSettings)
