/*
 * Registers the MeshRenderer component in one source file, outside its header.
 */
#include "platform/render/mesh_renderer.h"

ENGINE_REGISTER(eng::MeshRenderer)
