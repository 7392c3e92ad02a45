/*
 * Connects a world's scene loading to a directory of JSON files. Scene names are first mapped
 * through the table of redirects, then passed to the SceneLibrary, which reads, caches and builds;
 * template names go there unmapped. Failures come back as text from check and build, where an
 * empty string means success, while instantiate logs them and returns nullptr.
 */
#include "platform/scene/scene_files.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/runtime/log.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_library.h"

namespace eng {

namespace {
// One error per line; an empty list gives the empty string that build returns on success.
std::string joinErrors(const std::vector<SceneError>& errors) {
  std::string text;
  for (const SceneError& e : errors) text += (text.empty() ? "" : "\n") + e.format();
  return text;
}

std::string noDirectory(std::string_view what, std::string_view name) {
  return fmt::format(
      "cannot {} '{}': no scenes directory is set; call "
      "eng::SceneFiles::of(world).setDirectory(path) first",
      what, name);
}

// The variable exists for its initialiser, which registers the factory during static
// initialisation, before any world asks for its scenes from main.
const bool installed = [] {
  Scenes::install(
      [](World& world) -> std::unique_ptr<Scenes> { return std::make_unique<SceneFiles>(world); });
  return true;
}();
}  // namespace

// The library starts with an empty path instead of being null, so the other methods can
// dereference it before setDirectory is called.
SceneFiles::SceneFiles(World& world)
    : Scenes(world), library_(std::make_unique<SceneLibrary>(std::filesystem::path())) {}

// Defined here because destroying the unique_ptr needs the complete SceneLibrary, which the header
// only declares.
SceneFiles::~SceneFiles() = default;

SceneFiles& SceneFiles::of(World& world) {
  auto* files = dynamic_cast<SceneFiles*>(&world.scenes());
  if (!files) throw std::logic_error("this world's scenes are not read from a scenes directory");
  return *files;
}

// Replacing the library drops its cached descriptions and invalidates references obtained from
// library() or directory(). Redirects are kept.
void SceneFiles::setDirectory(const std::filesystem::path& directory) {
  library_ = std::make_unique<SceneLibrary>(directory);
}

const std::filesystem::path& SceneFiles::directory() const {
  return library_->directory();
}

void SceneFiles::readSceneFrom(std::string name, std::string file) {
  readFrom_[std::move(name)] = std::move(file);
}

// Looks up one step only: with A read from B and B read from C, A gives B. The result views either
// the argument or the stored string, so it lasts no longer than that one.
std::string_view SceneFiles::fileOf(std::string_view name) const {
  auto it = readFrom_.find(name);
  return it == readFrom_.end() ? name : std::string_view(it->second);
}

bool SceneFiles::exists(std::string_view name) const {
  return library_->hasScene(fileOf(name));
}

std::string SceneFiles::check(std::string_view name) {
  if (directory().empty()) return noDirectory("load scene", name);
  const std::string_view file = fileOf(name);
  if (!library_->hasScene(file)) {
    if (file != name)
      return fmt::format("there is no scene '{}' in {} to read scene '{}' from", file,
                         directory().string(), name);
    return fmt::format("there is no scene '{}' in {}", name, directory().string());
  }
  // The prepared description stays in the library's cache, so a following build reuses it unless a
  // file has changed.
  if (auto errors = library_->prepare(file); !errors.empty())
    return fmt::format("scene '{}' is not valid:\n{}", file, joinErrors(errors));
  return {};
}

// Errors can still appear after a successful check, since the library reads the scene again if its
// files changed in between.
std::string SceneFiles::build(std::string_view name) {
  return joinErrors(library_->build(world(), fileOf(name)));
}

GameObject* SceneFiles::instantiate(const TemplateRef& templ, GameObject* parent,
                                    const glm::vec3& position, const glm::quat& rotation) {
  if (directory().empty()) {
    Log::error(noDirectory("instantiate template", templ.name));
    return nullptr;
  }
  std::vector<SceneError> errors;
  GameObject* root =
      library_->instantiate(world(), templ.name, parent, position, rotation, &errors);
  if (!root)
    Log::error(
        fmt::format("cannot instantiate template '{}':\n{}", templ.name, joinErrors(errors)));
  return root;
}

}  // namespace eng
