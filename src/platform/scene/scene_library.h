#pragma once
// Scene and template files: reading, validation and building of their objects.
// A scene is scenes/<Name>.json; a template is scenes/templates/<Name>.json.
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace eng {

class World;
class GameObject;

// One validation error, with everything needed to find and fix it.
struct SceneError {
  std::string file;  // path relative to the scenes directory
  int line = 0;
  int column = 0;
  std::string objectPath;  // "/Root/Child", empty when not inside an object
  std::string component;   // component type, empty when not inside a component
  std::string field;       // field name, empty when not about a field
  std::string message;     // what is wrong and how to fix it
  // "Gameplay.json:12:7: /HUD/Panel: UIController.ObjectivePanel: no object at path '/HUD/Pnl'"
  std::string format() const;
};

class SceneLibrary {
 public:
  explicit SceneLibrary(std::filesystem::path directory);
  ~SceneLibrary();
  const std::filesystem::path& directory() const { return directory_; }
  bool hasScene(std::string_view name) const;
  bool hasTemplate(std::string_view name) const;

  // Reads and validates a scene (with its includes); nothing is built. Results are cached by
  // file modification time.
  std::vector<SceneError> prepare(std::string_view scene);
  // Builds a prepared-and-valid scene's objects into `world` as scene roots. Returns the errors
  // and builds nothing when the scene is not valid.
  std::vector<SceneError> build(World& world, std::string_view scene);
  // Builds a template instance under `parent` (nullptr: a scene root) at a world position and
  // rotation; nullptr with `errors` filled when the template is missing or invalid.
  GameObject* instantiate(World& world, std::string_view templ, GameObject* parent,
                          const glm::vec3& position, const glm::quat& rotation,
                          std::vector<SceneError>* errors);
  // Validates every scene and template in the directory.
  std::vector<SceneError> checkAll();

 private:
  struct Impl;
  std::filesystem::path directory_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
