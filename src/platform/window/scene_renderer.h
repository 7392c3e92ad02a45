#pragma once
// Draws the 3D scene through the camera stack: the main camera (Camera::main), then each active
// camera of a greater depth: a DepthOnly one (the weapon camera) over it with only what the main
// camera carries, any other (a bullet or cutscene camera) as the whole picture from its own place.
// Mesh renderers' shapes and mesh colliders' triangles in their colours, lit by the brightest
// light as a sun along its forward axis, with the render settings' linear fog; line renderers and
// particles as camera-facing strips and quads. Far and near clipping come from each camera.
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/window/shapes.h"

namespace eng {
class Camera;
class World;
class GameObject;
}  // namespace eng

namespace eng::window {

class ShaderProgram;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears and draws; returns the number of views drawn (0: no camera, the clear colour only).
  int draw(World& world, glm::ivec2 screen);
  int drawCalls() const { return drawCalls_; }

 private:
  struct Buffer {
    unsigned vao = 0;
    unsigned vbo = 0;
    int count = 0;
  };
  struct View {
    glm::mat4 viewProjection;
    glm::vec3 eye;
    glm::vec3 right;
    glm::vec3 up;
  };
  Buffer upload(const std::vector<MeshVertex>& vertices, Buffer buffer);
  Buffer upload(const std::vector<MeshVertex>& vertices) { return upload(vertices, Buffer()); }
  const Buffer& shapeBuffer(MeshShape shape);
  View viewOf(const Camera& lens, const GameObject& pose, glm::ivec2 screen) const;
  void setFrameUniforms(World& world, const View& view);
  // Everything, or only objects under `only` when set.
  void drawWorld(World& world, const View& view, const GameObject* only, const GameObject* skip);

  std::unique_ptr<ShaderProgram> program_;
  std::unordered_map<int, Buffer> shapes_;
  std::unordered_map<uint64_t, Buffer> meshes_;  // mesh colliders, by slot and generation
  Buffer dynamic_;                               // lines and particles, rebuilt every view
  int drawCalls_ = 0;
};

}  // namespace eng::window
