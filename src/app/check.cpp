/*
 * Reports the registry's declaration errors first and then the errors found in a scenes directory,
 * and returns their sum, so zero means that neither part found anything. The second part runs even
 * when the first has errors. An exception thrown while the scenes are checked becomes one more
 * reported error, so it still counts in the total.
 */
#include "app/check.h"

#include <fmt/format.h>

#include <new>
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

namespace {

// Every scene error, or one naming what stopped the check.
std::vector<eng::SceneError> checkAll(const std::filesystem::path& directory) {
  std::string reason;
  try {
    std::vector<eng::SceneError> errors = eng::SceneLibrary(directory).checkAll();
    // Both lists are merged so that they share one summary and one count. The list is local to the
    // try block: an exception here leaves only the entry with the reason.
    for (eng::SceneError& e : checkCountedSoldiers(directory)) errors.push_back(std::move(e));
    return errors;
  } catch (const std::bad_alloc&) {
    // bad_alloc is itself a std::exception, so its handler has to come first to get this wording.
    reason = "there was not enough memory";
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
    reason = "an unknown exception was thrown";
  }
  return {eng::SceneError{
      directory.string(), 0, 0, {}, {}, {}, fmt::format("the check stopped: {}", reason)}};
}

}  // namespace

size_t checkScenes(const std::filesystem::path& directory, std::ostream& out, std::ostream& err) {
  const size_t declarationErrors = printDeclarationErrors(eng::Registry::instance(), err);
  const std::vector<eng::SceneError> errors = checkAll(directory);
  for (const eng::SceneError& e : errors) err << e.format() << '\n';
  if (errors.empty()) {
    // With 2 declaration errors and no scene errors, nothing goes to `out` and the function
    // returns 2.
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
