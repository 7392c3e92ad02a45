#include "app/check.h"

#include <fmt/format.h>

#include <ostream>

#include "platform/scene/scene_library.h"

namespace app {

size_t checkScenes(const std::filesystem::path& directory, std::ostream& out, std::ostream& err) {
  const std::vector<eng::SceneError> errors = eng::SceneLibrary(directory).checkAll();
  for (const eng::SceneError& e : errors) err << e.format() << '\n';
  if (errors.empty())
    out << fmt::format("every scene and template in {} is valid", directory.string()) << '\n';
  else
    err << fmt::format("{} error{} in the scenes and templates of {}", errors.size(),
                       errors.size() == 1 ? "" : "s", directory.string())
        << '\n';
  return errors.size();
}

}  // namespace app
