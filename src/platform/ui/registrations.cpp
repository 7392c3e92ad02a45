// Registers the interface components that have no source file of their own.
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

ENGINE_REGISTER(eng::Canvas)
ENGINE_REGISTER(eng::Text)
