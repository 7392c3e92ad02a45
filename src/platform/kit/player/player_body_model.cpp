/*
 * Stores the visibility flag and switches the child objects on or off to match.
 */
#include "platform/kit/player/player_body_model.h"

ENGINE_REGISTER(kit::PlayerBodyModel)

namespace kit {

void PlayerBodyModel::setDisplayVisibleBody(bool visible) {
  displayVisibleBody.store(visible);
  for (eng::GameObject* mesh : transform().children()) mesh->setActive(visible);
}

}  // namespace kit
