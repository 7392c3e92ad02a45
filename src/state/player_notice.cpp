/*
 * Gathers messages in one newline-separated string until take() hands them over and leaves it
 * empty.
 */
#include "state/player_notice.h"

#include <utility>

#include "platform/runtime/reflection.h"

ENGINE_REGISTER_STATICS(PlayerNotice)

void PlayerNotice::post(const std::string& message) {
  if (!pending.empty()) pending += '\n';
  pending += message;
}

std::string PlayerNotice::take() {
  return std::exchange(pending, {});
}
