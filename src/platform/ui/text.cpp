/*
 * Registers Text with the engine; its fields are bound in the header.
 */
#include "platform/ui/text.h"

ENGINE_REGISTER(eng::Text)
