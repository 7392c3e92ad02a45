/*
 * Holds the one shared Hooks object, built on first call.
 */
#include "platform/kit/common/hooks.h"

namespace kit {

Hooks& hooks() {
  static Hooks installed;
  return installed;
}

}  // namespace kit
