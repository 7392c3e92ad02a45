#pragma once
// OpenGL entry points. Mesa exports every core function, so no loader is needed on the desktop;
// the shaders keep to what OpenGL ES 3.0 also compiles (see shader.cpp).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

namespace eng::window {
// Vertex attributes name their place in the bound buffer by a byte offset passed as a pointer.
inline const void* bufferOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL's API
}
}  // namespace eng::window
