/*
 * Limits attacks to one per pull unless continuous; clearing either flag, or missing input,
 * rearms.
 */
#include "platform/kit/weapons/trigger.h"

#include "platform/kit/player/player_input.h"

namespace kit {

bool Trigger::ready(const PlayerInput* input, bool continuous) {
  if (!input || !input->fireHold || !input->firePress) {
    spent_ = false;
    return false;
  }
  return continuous || !spent_;
}

}  // namespace kit
