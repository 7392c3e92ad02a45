/*
 * Registers Canvas with the engine; its behaviour is inline in the header.
 */
#include "platform/ui/canvas.h"

ENGINE_REGISTER(eng::Canvas)
