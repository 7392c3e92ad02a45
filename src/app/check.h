#pragma once
// `fps check`: validates the class declarations and every scene and template in a scenes
// directory.
#include <filesystem>
#include <iosfwd>

namespace eng {
class Registry;
}

namespace app {

// Writes each mistake in the declarations of `registry`'s classes to `err`, then a summary line
// if there were any; returns their number. The program runs nothing while there are any.
size_t printDeclarationErrors(const eng::Registry& registry, std::ostream& err);

// Writes each error of the class declarations, then of the scenes, to `err`, and a summary to
// `out` (all valid) or `err`; returns the number of errors.
size_t checkScenes(const std::filesystem::path& directory, std::ostream& out, std::ostream& err);

}  // namespace app
