#pragma once
// A world's scenes read from a scenes directory: scenes/<Name>.json and their templates, read,
// validated and cached by the scene library. Every world gets one (installed in scene_files.cpp);
// programs and tests choose its directory, and may have a scene read from another file.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/scenes.h"

namespace eng {

class SceneLibrary;

class SceneFiles : public Scenes {
 public:
  explicit SceneFiles(World& world);
  ~SceneFiles() override;
  // The world's scenes; throws when they are not read from files.
  static SceneFiles& of(World& world);

  void setDirectory(const std::filesystem::path& directory);
  const std::filesystem::path& directory() const;
  SceneLibrary& library() { return *library_; }
  // Loads of scene `name` read the scene file `file` (named as a scene, without folder or
  // extension) instead; the loaded scene keeps the name `name`, so a reload by name reads `file`
  // again. Nothing is checked here: a load of `name` reports a missing or invalid `file`.
  void readSceneFrom(std::string name, std::string file);

  bool exists(std::string_view name) const override;
  GameObject* instantiate(const TemplateRef& templ, GameObject* parent = nullptr,
                          const glm::vec3& position = glm::vec3(0),
                          const glm::quat& rotation = glm::quat(1, 0, 0, 0)) override;

 protected:
  std::string check(std::string_view name) override;
  std::string build(std::string_view name) override;

 private:
  std::string_view fileOf(std::string_view name) const;

  std::unique_ptr<SceneLibrary> library_;
  std::map<std::string, std::string, std::less<>> readFrom_;
};

}  // namespace eng
