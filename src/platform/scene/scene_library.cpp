// PLACEHOLDER until the scene loader lands.
#include "platform/scene/scene_library.h"
#include <fmt/format.h>
namespace eng {
struct SceneLibrary::Impl {};
std::string SceneError::format() const { return fmt::format("{}:{}:{}: {}", file, line, column, message); }
SceneLibrary::SceneLibrary(std::filesystem::path d) : directory_(std::move(d)) {}
SceneLibrary::~SceneLibrary() = default;
bool SceneLibrary::hasScene(std::string_view) const { return false; }
bool SceneLibrary::hasTemplate(std::string_view) const { return false; }
std::vector<SceneError> SceneLibrary::prepare(std::string_view) { return {}; }
std::vector<SceneError> SceneLibrary::build(World&, std::string_view) { return {}; }
GameObject* SceneLibrary::instantiate(World&, std::string_view, GameObject*, const glm::vec3&, const glm::quat&, std::vector<SceneError>*) { return nullptr; }
std::vector<SceneError> SceneLibrary::checkAll() { return {}; }
}
