#pragma once
// `fps check`: validates every scene and template in a scenes directory.
#include <filesystem>
#include <iosfwd>

namespace app {

// Writes each error to `err` and a summary to `out` (all valid) or `err`; returns the number of
// errors.
size_t checkScenes(const std::filesystem::path& directory, std::ostream& out, std::ostream& err);

}  // namespace app
