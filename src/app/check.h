#pragma once
// `fps check`: validates the class declarations and every scene and template in a scenes
// directory.
#include <filesystem>
#include <iosfwd>

namespace app {

// Writes each mistake in the classes' declarations to `err`, then a summary line if there were
// any; returns their number. Nothing runs while there are any.
size_t printDeclarationErrors(std::ostream& err);

// Writes each error of the class declarations, then of the scenes, to `err`, and a summary to
// `out` (all valid) or `err`; returns the number of errors.
size_t checkScenes(const std::filesystem::path& directory, std::ostream& out, std::ostream& err);

}  // namespace app
