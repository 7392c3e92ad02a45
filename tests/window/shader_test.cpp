// The shaders keep to the subset that also compiles as OpenGL ES 3.0 (the phone build).
#include "platform/window/shader.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace window_test {
namespace {

using eng::window::GlslDialect;
using eng::window::ShaderProgram;

TEST_F(WindowTest, EveryShaderCompilesAsDesktopGlslAndAsGlslEs300) {
  struct Program {
    const char* name;
    std::string_view vertex, fragment;
  };
  const Program programs[] = {
      {"scene", eng::window::kLitVertexShader, eng::window::kLitFragmentShader},
      {"interface", eng::window::kUiVertexShader, eng::window::kUiFragmentShader},
  };
  for (const Program& p : programs) {
    for (GlslDialect dialect : {GlslDialect::Desktop, GlslDialect::Es}) {
      SCOPED_TRACE(p.name);
      EXPECT_NO_THROW(ShaderProgram(p.name, p.vertex, p.fragment, dialect));
    }
  }
  // A fault in a shader is reported with the compiler's words and the program's name.
  try {
    const ShaderProgram broken("broken", eng::window::kUiVertexShader,
                               "void main() { undefined(); }");
    ADD_FAILURE() << "a broken shader compiled";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("the fragment shader of 'broken' does not compile"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace window_test
