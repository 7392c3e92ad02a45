/*
 * Registers the LineRenderer component in one source file, outside its header.
 */
#include "platform/render/line_renderer.h"

ENGINE_REGISTER(eng::LineRenderer)
