/*
 * Gives the process one shared Hooks object, built on the first call; a change made through the
 * reference reaches later callers.
 */
#include "platform/kit/hooks.h"

namespace kit {

Hooks& hooks() {
  static Hooks installed;
  return installed;
}

}  // namespace kit
