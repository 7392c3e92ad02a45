/*
 * Builds GLSL programs from source bodies and holds the bodies used for lit 3D and for 2D drawing.
 * The constructor puts a version header on both bodies, compiles them, links them and frees the
 * stage objects, and a failure at any step frees what was made before it throws. A constructed
 * program is therefore always linked, and it lives until its destructor runs. All of it needs a
 * current GL context except joining the source text.
 */
#include "platform/window/shader.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/window/gl.h"

namespace eng::window {

// The version line has to come before everything else in a shader, so bodies must not carry their
// own. ES fragment shaders have no default float precision, hence the extra line there.
std::string glslSource(std::string_view body, GlslDialect dialect) {
  const char* header = dialect == GlslDialect::Es ? "#version 300 es\nprecision highp float;\n"
                                                  : "#version 330 core\n";
  return std::string(header) + std::string(body);
}

namespace {

unsigned compileStage(std::string_view program, GLenum stage, const std::string& source) {
  const unsigned shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    // Freed before the throw, as the caller never receives its name; the log has been copied out
    // by then.
    glDeleteShader(shader);
    throw std::runtime_error(fmt::format("the {} shader of '{}' does not compile: {}",
                                         stage == GL_VERTEX_SHADER ? "vertex" : "fragment", program,
                                         log));
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody, GlslDialect dialect) {
  const unsigned vertex = compileStage(name, GL_VERTEX_SHADER, glslSource(vertexBody, dialect));
  unsigned fragment = 0;
  // If the fragment stage fails, the vertex shader already exists and nothing else would free it.
  try {
    fragment = compileStage(name, GL_FRAGMENT_SHADER, glslSource(fragmentBody, dialect));
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here and goes away together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    // A constructor that throws never has its destructor run, so the program is deleted by hand.
    glDeleteProgram(program_);
    throw std::runtime_error(fmt::format("the shader program '{}' does not link: {}", name, log));
  }
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program_);
}

void ShaderProgram::use() const {
  glUseProgram(program_);
}

// Gives -1 for a name that is absent or that the compiler dropped as unused, and the glUniform
// calls ignore that location. They write to the program in use, so call use() before setting
// values.
int ShaderProgram::uniform(const char* name) const {
  return glGetUniformLocation(program_, name);
}

// Shapes in their colour: Lambert sun plus a sky/ground ambient, then linear fog by the
// distance from the eye. Unlit geometry (lines, particles) sets uLit to 0.
const std::string_view kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProjection * world;
}
)";

// A normal pointing up takes the sky colour as ambient, one pointing down the ground colour, and a
// level one an even mix. The fog factor is the share of the surface's own colour that remains:
// with a range of 10 to 50 it is 1 up to distance 10, 0.5 at 30 and 0 from 50 on. Alpha is not
// fogged.
const std::string_view kLitFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uEye;
uniform float uFogOn;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 color = uColor.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    if (dot(n, uEye - vWorld) < 0.0) n = -n;  // planes and quads are lit from either side
    float sun = max(dot(n, -uSunDirection), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    color *= ambient + uSunColor * sun;
  }
  if (uFogOn > 0.5) {
    float distance = length(vWorld - uEye);
    float fog = clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(uFogColor, color, fog);
  }
  fragColor = vec4(color, uColor.a);
}
)";

// 2D: pixel positions (top-left origin), a glyph atlas whose red channel is coverage; solid
// shapes sample its white corner.
const std::string_view kUiVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Coverage scales only the alpha, so alpha 0.8 at coverage 0.5 gives 0.4 with the colour
// unchanged; drawing needs source-alpha blending for smooth edges.
const std::string_view kUiFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace eng::window
