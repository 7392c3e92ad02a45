#pragma once
// A linked GLSL program. Sources are written once in the common subset of GLSL 3.30 and
// GLSL ES 3.00; the version line is chosen here, so the phone build compiles the same text.
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace eng::window {

enum class GlslDialect { Desktop, Es };

// The source with its version line (and, for ES, the default precision).
std::string glslSource(std::string_view body, GlslDialect dialect);

class ShaderProgram {
 public:
  // Throws with the compiler's log, naming the program, when a stage does not compile or link.
  ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                GlslDialect dialect = GlslDialect::Desktop);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const;
  int uniform(const char* name) const;
  unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
};

// The programs' sources.
extern const std::string_view kLitVertexShader;
extern const std::string_view kLitFragmentShader;
extern const std::string_view kUiVertexShader;
extern const std::string_view kUiFragmentShader;

}  // namespace eng::window
