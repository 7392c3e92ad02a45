#pragma once
// Scene switching: when a switch happens (at once, at the end of the frame, or asynchronously with
// activation held back at 0.9), the active scene's name, and template instantiation. What a scene
// is (its files, reading, validation, building) belongs to the scene package, which installs the
// implementation every world gets.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;
class GameObject;
struct TemplateRef;

class AsyncSceneLoad {
 public:
  // Rises to 0.9 while loading, waits there until activation is allowed, then 1 once switched.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& scene() const { return scene_; }
  bool allowSceneActivation = false;

 private:
  friend class Scenes;
  std::string scene_;
  std::string error_;
  float progress_ = 0;
  bool done_ = false;
};

class Scenes {
 public:
  // Makes the scenes of a new world; the scene package installs it from a static initialiser.
  using Factory = std::unique_ptr<Scenes> (*)(World&);
  static void install(Factory factory);
  static std::unique_ptr<Scenes> make(World& world);

  explicit Scenes(World& world) : world_(world) {}
  virtual ~Scenes() = default;
  const std::string& activeScene() const { return active_; }
  virtual bool exists(std::string_view name) const = 0;

  // Replaces the current scene now (between frames: console, tests, program start); called from
  // a behaviour, it switches at the end of the frame like requestLoad. A scene that does not
  // exist or fails validation leaves the current one in place; the reason is logged and written
  // to `error`.
  bool load(std::string_view name, std::string* error = nullptr);
  // From behaviours: the switch happens at the end of the current frame.
  void requestLoad(std::string_view name);
  // Progress rises over a few frames to 0.9; the switch happens at the end of the first frame in
  // which activation is allowed. An unknown scene fails at once (failed(), isDone()).
  std::shared_ptr<AsyncSceneLoad> loadAsync(std::string_view name);
  // A template's whole hierarchy exists before its callbacks run; their first frames come later.
  virtual GameObject* instantiate(const TemplateRef& templ, GameObject* parent = nullptr,
                                  const glm::vec3& position = glm::vec3(0),
                                  const glm::quat& rotation = glm::quat(1, 0, 0, 0)) = 0;

  void endOfFrame();

 protected:
  // Why `name` cannot be loaded (missing or invalid), or empty when it can.
  virtual std::string check(std::string_view name) = 0;
  // Builds a checked scene's objects; the errors, or empty.
  virtual std::string build(std::string_view name) = 0;
  World& world() const { return world_; }

 private:
  World& world_;
  std::string active_;
  std::string requested_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
};

}  // namespace eng
