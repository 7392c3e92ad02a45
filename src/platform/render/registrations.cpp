// Registers the render components that have no source file of their own.
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"

ENGINE_REGISTER(eng::Light)
ENGINE_REGISTER(eng::LineRenderer)
ENGINE_REGISTER(eng::MeshRenderer)
