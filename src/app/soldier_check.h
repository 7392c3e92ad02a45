#pragma once
// A part of `fps check`: a soldier whose death counts (a CharacterDamage not marked as a security
// camera's soldier) must die as a ragdoll, since only a ragdoll death counts the kill; one without
// (fewer than two rigid bodies on the active objects of its hierarchy) would leave its mission's
// kill thresholds unreachable. Every scene and template is read, includes and template placements
// followed; each such soldier is an error at its place in the file that places it.
#include <filesystem>
#include <vector>

#include "platform/scene/scene_library.h"

namespace app {

std::vector<eng::SceneError> checkCountedSoldiers(const std::filesystem::path& directory);

}  // namespace app
