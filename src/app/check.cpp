#include "app/check.h"

#include <fmt/format.h>

#include <ostream>

#include "app/soldier_check.h"
#include "platform/runtime/reflection.h"
#include "platform/scene/scene_library.h"

namespace app {

size_t printDeclarationErrors(const eng::Registry& registry, std::ostream& err) {
  const std::vector<std::string>& errors = registry.declarationErrors();
  for (const std::string& e : errors) err << "error: " << e << '\n';
  if (!errors.empty())
    err << fmt::format(
               "{} error{} in the class declarations; fix them in the classes' bind "
               "functions",
               errors.size(), errors.size() == 1 ? "" : "s")
        << '\n';
  return errors.size();
}

size_t checkScenes(const std::filesystem::path& directory, std::ostream& out, std::ostream& err) {
  const size_t declarationErrors = printDeclarationErrors(eng::Registry::instance(), err);
  std::vector<eng::SceneError> errors = eng::SceneLibrary(directory).checkAll();
  for (eng::SceneError& e : checkCountedSoldiers(directory)) errors.push_back(std::move(e));
  for (const eng::SceneError& e : errors) err << e.format() << '\n';
  if (errors.empty()) {
    if (declarationErrors == 0)
      out << fmt::format("every scene and template in {} is valid", directory.string()) << '\n';
  } else {
    err << fmt::format("{} error{} in the scenes and templates of {}", errors.size(),
                       errors.size() == 1 ? "" : "s", directory.string())
        << '\n';
  }
  return declarationErrors + errors.size();
}

}  // namespace app
