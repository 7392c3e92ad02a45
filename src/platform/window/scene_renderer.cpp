/*
 * Draws a world in one or more passes with a single shader program. The draw call picks a base
 * camera and any overlays, and each pass sets the frame uniforms, draws shapes and collider meshes
 * with depth writes, then blends lines and particles over them. Vertex buffers for shapes and
 * collider meshes are made on first use and kept, while one dynamic buffer is refilled in each
 * pass that has lines or particles. Every method that touches GL, the destructor included, needs
 * the GL context to be current.
 */
#include "platform/window/scene_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/window/gl.h"
#include "platform/window/shader.h"

namespace eng::window {

namespace {

// Clear colour when fog is off.
const glm::vec3 kSkyColor{0.56f, 0.66f, 0.76f};
// The engine's world is left-handed (x right, y up, z forward), so faces that wind
// counter-clockwise seen from outside reach the screen clockwise.
constexpr GLenum kFrontFace = GL_CW;

// An object counts as under itself. A null ancestor matches nothing, since the walk stops before
// comparing null.
bool isUnder(const GameObject& o, const GameObject* ancestor) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

void setColor(const ShaderProgram& program, const Color& c) {
  glUniform4f(program.uniform("uColor"), c.r, c.g, c.b, c.a);
}

// A colour for a line's material name.
Color lineColor(const std::string& material) {
  // Leaving out the first letter lets both "Laser" and "laser", or "Red" and "red", match.
  if (material.find("aser") != std::string::npos || material.find("ed") != std::string::npos)
    return {1.0f, 0.12f, 0.08f, 0.85f};
  return {0.95f, 0.92f, 0.80f, 0.85f};
}

// A stable pseudo-random number in [0, 1) for particle i.
float hash01(uint32_t i) {
  i ^= i >> 16;
  i *= 0x7feb352dU;
  i ^= i >> 15;
  i *= 0x846ca68bU;
  i ^= i >> 16;
  // The low 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below
  // 1. Input 0 stays 0 through every step.
  return static_cast<float>(i & 0xFFFFFF) / 16777216.0f;
}

}  // namespace

SceneRenderer::SceneRenderer()
    : program_(std::make_unique<ShaderProgram>("scene", kLitVertexShader, kLitFragmentShader)) {}

SceneRenderer::~SceneRenderer() {
  // GL ignores the name 0, so a dynamic buffer that was never filled can be released too.
  auto release = [](Buffer& b) {
    glDeleteBuffers(1, &b.vbo);
    glDeleteVertexArrays(1, &b.vao);
  };
  for (auto& [shape, b] : shapes_) release(b);
  for (auto& [key, b] : meshes_) release(b);
  release(dynamic_);
}

// Fills the buffer, creating its GL objects first when vao is 0. The buffer is passed by value, so
// the caller must store the result or the new names are lost.
SceneRenderer::Buffer SceneRenderer::upload(const std::vector<MeshVertex>& vertices,
                                            Buffer buffer) {
  if (!buffer.vao) {
    glGenVertexArrays(1, &buffer.vao);
    glGenBuffers(1, &buffer.vbo);
    glBindVertexArray(buffer.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
    // The vertex array records this layout together with the buffer it reads from, so it is set
    // once and later uploads only replace the data.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          bufferOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          bufferOffset(offsetof(MeshVertex, normal)));
  }
  // The array buffer binding is not part of the vertex array's state, so it must be set again
  // before each refill.
  glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_DYNAMIC_DRAW);
  buffer.count = static_cast<int>(vertices.size());
  return buffer;
}

const SceneRenderer::Buffer& SceneRenderer::shapeBuffer(MeshShape shape) {
  // The map entry is made first and filled only when new, so each shape is uploaded once.
  auto [it, added] = shapes_.try_emplace(static_cast<int>(shape));
  if (added) it->second = upload(shapeTriangles(shape));
  return it->second;
}

// The lens gives field of view and clipping while the pose gives position and axes; draw() uses
// this to put an overlay camera's lens at the main camera's place. The right and up axes are kept
// for building particle quads.
SceneRenderer::View SceneRenderer::viewOf(const Camera& lens, const GameObject& pose,
                                          glm::ivec2 screen) const {
  const Transform& t = pose.transform();
  const glm::vec3 eye = t.position();
  const glm::vec3 forward = t.forward();
  const glm::vec3 up = t.up();
  // A screen height of 0 counts as 1, which avoids a division by zero.
  const float aspect = static_cast<float>(screen.x) / static_cast<float>(std::max(screen.y, 1));
  const float nearClip = std::max(lens.nearClip, 0.001f);
  // Keeps the depth range from being empty or reversed: near 0.3 with far 0.1 gives far 0.6.
  const float farClip = std::max(lens.farClip, nearClip * 2);
  // The engine looks along +Z with +X to the right: a left-handed view.
  const glm::mat4 view = glm::lookAtLH(eye, eye + forward, up);
  // The NO variant maps depth to -1 to 1, which is OpenGL's default clip range.
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(lens.fieldOfView), aspect, nearClip, farClip);
  return {projection * view, eye, t.right(), up};
}

void SceneRenderer::setFrameUniforms(World& world, const View& view) {
  const ShaderProgram& p = *program_;
  glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(view.viewProjection));
  glUniform3fv(p.uniform("uEye"), 1, glm::value_ptr(view.eye));
  // The brightest light is the sun, shining along its forward axis.
  glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.35f, -1, 0.45f));
  glm::vec3 sunColor(0.8f);
  // Starting below zero lets a light of intensity 0 still replace the default sun. Among equally
  // bright lights the first one found stays.
  float brightest = -1;
  for (Component* c : world.findObjectsOfType(Light::staticClass())) {
    const auto* light = static_cast<const Light*>(c);
    if (!light->isActiveAndEnabled() || light->intensity <= brightest) continue;
    brightest = light->intensity;
    sunDirection = light->transform().forward();
    // Intensity counts up to 2 and is then scaled by 0.8, so 1 gives a factor of 0.8, and 3 gives
    // 1.6.
    sunColor = glm::vec3(light->color.r, light->color.g, light->color.b) *
               std::min(light->intensity, 2.0f) * 0.8f;
  }
  glUniform3fv(p.uniform("uSunDirection"), 1, glm::value_ptr(sunDirection));
  glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(sunColor));
  glUniform3f(p.uniform("uSkyColor"), 0.50f, 0.53f, 0.58f);
  glUniform3f(p.uniform("uGroundColor"), 0.28f, 0.27f, 0.25f);
  const bool fog = RenderSettings::fog;
  glUniform1f(p.uniform("uFogOn"), fog ? 1.0f : 0.0f);
  glUniform2f(p.uniform("uFogRange"), RenderSettings::fogStartDistance,
              RenderSettings::fogEndDistance);
  const Color& f = RenderSettings::fogColor;
  glUniform3f(p.uniform("uFogColor"), f.r, f.g, f.b);
}

// The shader program must be in use already. Opaque geometry goes first, so that the blended lines
// and particles are tested against its depth and mix with its colours.
void SceneRenderer::drawWorld(World& world, const View& view, const GameObject* only,
                              const GameObject* skip) {
  const ShaderProgram& p = *program_;
  setFrameUniforms(world, view);
  // Set on each pass, because the line and particle part of an earlier pass leaves it at 0.
  glUniform1f(p.uniform("uLit"), 1);
  auto drawBuffer = [&](const Buffer& b, const glm::mat4& model) {
    glUniformMatrix4fv(p.uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a stretch
    // of 2 along x halves the normal's x instead of doubling it. The shader normalizes the length
    // afterwards.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(p.uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
    glBindVertexArray(b.vao);
    glDrawArrays(GL_TRIANGLES, 0, b.count);
    ++drawCalls_;
  };
  // A null filter lets everything through; when both are set, an object must pass both.
  auto wanted = [&](const GameObject& o) {
    return (!only || isUnder(o, only)) && (!skip || !isUnder(o, skip));
  };

  for (Component* c : world.findObjectsOfType(MeshRenderer::staticClass())) {
    const auto* mesh = static_cast<const MeshRenderer*>(c);
    if (!mesh->isActiveAndEnabled() || !wanted(mesh->gameObject())) continue;
    if (mesh->gameObject().getComponent<MeshCollider>()) continue;  // drawn below
    setColor(p, mesh->color);
    // Back faces of closed shapes are hidden anyway: not drawing them halves the pixels.
    isClosedShape(mesh->shape) ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    drawBuffer(shapeBuffer(mesh->shape), mesh->transform().worldMatrix());
  }
  glDisable(GL_CULL_FACE);  // a mesh's winding is not known
  for (Component* c : world.findObjectsOfType(MeshCollider::staticClass())) {
    const auto* collider = static_cast<const MeshCollider*>(c);
    if (!collider->isActiveAndEnabled() || !wanted(collider->gameObject())) continue;
    // The slot index fills the high half and the generation the low half, so slot 3 with
    // generation 2 becomes 0x300000002. A slot taken by another collider under a new generation
    // gets its own buffer.
    const uint64_t key = (uint64_t{collider->slotIndex()} << 32) | collider->slotGeneration();
    auto [it, added] = meshes_.try_emplace(key);
    if (added) it->second = upload(meshTriangles(collider->vertices, collider->indices));
    const auto* look = collider->gameObject().getComponent<MeshRenderer>();
    // A collider without an enabled renderer is still drawn, in a neutral grey.
    setColor(p, look && look->enabled() ? look->color : Color{0.55f, 0.55f, 0.52f, 1});
    drawBuffer(it->second, collider->transform().worldMatrix());
  }

  // Lines and particles: world-space triangles facing the camera, unlit, blended.
  std::vector<MeshVertex> strip;
  // A range of vertices in the shared strip with one colour. One upload serves all the runs: a
  // two-point line takes vertices 0 to 5, and an emitter with 10 particles after it starts at 6
  // with count 60.
  struct Run {
    Color color;
    size_t first, count;
  };
  std::vector<Run> runs;
  for (Component* c : world.findObjectsOfType(LineRenderer::staticClass())) {
    const auto* line = static_cast<const LineRenderer*>(c);
    if (!line->isActiveAndEnabled() || !wanted(line->gameObject())) continue;
    const size_t first = strip.size();
    // Adding to i rather than subtracting from the size matters for an empty line, where size() -
    // 1 would wrap to a huge number. Three points give two quads.
    for (size_t i = 0; i + 1 < line->points.size(); ++i) {
      const glm::vec3 a = line->points[i], b = line->points[i + 1];
      // Perpendicular to both the segment and the direction to the eye, so the flat strip shows
      // its width to the camera.
      glm::vec3 side = glm::cross(b - a, view.eye - a);
      // The cross product vanishes when the segment has no length or points straight at the eye;
      // normalizing it would give NaN positions.
      if (glm::length(side) < 1e-6f) continue;
      side = glm::normalize(side) * (line->width * 0.5f);
      // Only fills the vertex layout, as unlit drawing ignores normals.
      const glm::vec3 n(0, 1, 0);
      strip.insert(strip.end(), {{a - side, n},
                                 {b - side, n},
                                 {b + side, n},
                                 {a - side, n},
                                 {b + side, n},
                                 {a + side, n}});
    }
    runs.push_back({lineColor(line->material), first, strip.size() - first});
  }
  const auto time = static_cast<float>(world.time.gameTime);
  for (Component* c : world.findObjectsOfType(ParticleEmitter::staticClass())) {
    const auto* emitter = static_cast<const ParticleEmitter*>(c);
    if (!emitter->isActiveAndEnabled() || !wanted(emitter->gameObject())) continue;
    const size_t first = strip.size();
    const glm::vec3 origin = emitter->transform().position();
    // At 6 vertices per particle, the cap limits an emitter to 2400 vertices per view.
    const int count = std::min(emitter->alive(), 400);
    for (int i = 0; i < count; ++i) {
      const auto k = static_cast<uint32_t>(i);
      // Particles keep no state: each has a fixed phase from its index and loops through ages 0 to
      // 1. At time 3 with lifetime 2 and phase 0.75, the sum 2.25 wraps to age 0.25.
      const float age = std::fmod(time / std::max(emitter->lifetime, 0.05f) + hash01(k * 7 + 1), 1);
      const glm::vec3 spread{hash01(k * 3) - 0.5f, hash01(k * 5 + 2) * 0.5f, hash01(k * 11) - 0.5f};
      // The cloud widens and rises with age: at age 0.5 the spread is scaled by 0.8 and the
      // particle has climbed 0.4.
      const glm::vec3 centre = origin + spread * (0.3f + age) + glm::vec3(0, age * 0.8f, 0);
      const float half = 0.06f + 0.05f * age;
      const glm::vec3 r = view.right * half, u = view.up * half, n(0, 1, 0);
      strip.insert(strip.end(), {{centre - r - u, n},
                                 {centre + r - u, n},
                                 {centre + r + u, n},
                                 {centre - r - u, n},
                                 {centre + r + u, n},
                                 {centre - r + u, n}});
    }
    runs.push_back({{0.85f, 0.82f, 0.75f, 0.55f}, first, strip.size() - first});
  }
  // Nothing to blend, and no blend or depth state has been changed yet that would need restoring.
  if (strip.empty()) return;
  dynamic_ = upload(strip, dynamic_);
  glUniform1f(p.uniform("uLit"), 0);
  // The strip is already in world space, so the model matrix left by the last mesh must be
  // replaced by the identity.
  glUniformMatrix4fv(p.uniform("uModel"), 1, GL_FALSE, glm::value_ptr(glm::mat4(1)));
  glUniformMatrix3fv(p.uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(glm::mat3(1)));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended pieces are still hidden by nearer solids but do not write depth, so they cannot cut
  // holes in one another.
  glDepthMask(GL_FALSE);
  glBindVertexArray(dynamic_.vao);
  for (const Run& run : runs) {
    if (run.count == 0) continue;
    setColor(p, run.color);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++drawCalls_;
  }
  // Must be back on before the next depth clear, since glClear leaves the depth buffer alone while
  // the mask is off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

int SceneRenderer::draw(World& world, glm::ivec2 screen) {
  drawCalls_ = 0;
  glViewport(0, 0, screen.x, screen.y);
  const Color& fog = RenderSettings::fogColor;
  // Clearing to the fog colour lets fully fogged geometry merge into the background.
  const glm::vec3 clear = RenderSettings::fog ? glm::vec3(fog.r, fog.g, fog.b) : kSkyColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Camera* main = Camera::main();
  std::vector<Camera*> above;
  for (const Ref<Camera>& ref : world.service<ActiveCameras>().all()) {
    Camera* c = ref.get();
    // Without a main camera, any active camera qualifies whatever its depth.
    if (c != main && c->isActiveAndEnabled() && (!main || c->depth > main->depth))
      above.push_back(c);
  }
  // The stable sort keeps cameras of equal depth in their listed order.
  std::stable_sort(above.begin(), above.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // A whole-picture camera above the main one replaces what is below it.
  Camera* base = main;
  size_t firstOverlay = 0;
  for (size_t i = 0; i < above.size(); ++i) {
    // The last such camera wins because the list ascends by depth. With depths 1 (overlay), 2
    // (Skybox) and 3 (overlay), the base is the one at 2 and firstOverlay is 2.
    if (above[i]->clearFlags == CameraClear::Skybox) {
      base = above[i];
      firstOverlay = i + 1;
    }
  }
  // Reached with no main camera and no Skybox one; overlays alone draw nothing.
  if (!base) return 0;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  glFrontFace(kFrontFace);
  program_->use();
  // What the main camera carries is left out of the base view only when an overlay will draw it,
  // otherwise it would appear twice or not at all.
  const bool weaponOverlay = base == main && firstOverlay < above.size();
  drawWorld(world, viewOf(*base, base->gameObject(), screen), nullptr,
            weaponOverlay ? &main->gameObject() : nullptr);
  int views = 1;
  // Overlays are drawn only over the main camera's view. When another camera has taken over as
  // base, the loop ends at once and one view is drawn.
  for (size_t i = firstOverlay; i < above.size() && base == main; ++i) {
    // With the depth cleared, carried objects cover the scene even where they reach into a wall,
    // while still hiding their own far parts.
    glClear(GL_DEPTH_BUFFER_BIT);
    drawWorld(world, viewOf(*above[i], main->gameObject(), screen), &main->gameObject(), nullptr);
    ++views;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  return views;
}

}  // namespace eng::window
