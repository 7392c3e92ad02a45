/*
 * Checks at creation that the water object is set up so the player can find it, and works out the
 * surface height from its box. A wrong layer or a solid collider is only logged.
 */
#include "platform/kit/player/water_volume.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/kit/common/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/runtime/log.h"
#include "platform/runtime/require.h"

ENGINE_REGISTER(kit::WaterVolume)

namespace kit {

void WaterVolume::onCreate() {
  if (gameObject().layer() != layers::Water)
    eng::Log::error(fmt::format("WaterVolume is on layer {}, so the player will not find it; put "
                                "the object on layer {} (Water)",
                                gameObject().layer(), layers::Water),
                    &gameObject());
  if (!eng::require<eng::BoxCollider>(gameObject()).isTrigger)
    eng::Log::error(
        "WaterVolume's BoxCollider gives the water its shape and must be a trigger; set its "
        "isTrigger",
        &gameObject());
}

float WaterVolume::surfaceHeight() const {
  const eng::BoxCollider* box = getComponent<eng::BoxCollider>();
  // Without a box, the object's own height stands in for the surface.
  if (!box) return transform().position().y;
  const glm::mat4 m = transform().worldMatrix();
  float top = -std::numeric_limits<float>::infinity();
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner pick the signs of x, y and z: 5 gives (1, -1, 1). All eight are
    // tested because a rotated box can have any corner on top.
    const glm::vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    top = std::max(top, (m * glm::vec4(box->center + 0.5f * sign * box->size, 1)).y);
  }
  return top;
}

}  // namespace kit
