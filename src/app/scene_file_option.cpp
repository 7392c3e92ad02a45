/*
 * Checks each NAME=FILE while the command line is parsed and hands the pairs to the world's scene
 * files later. Both steps cut the text with the same split, so what was checked is what gets
 * applied.
 */
#include "app/scene_file_option.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <utility>

#include "platform/scene/scene_files.h"

namespace app {

namespace {

// A scene name: a file of the scenes directory without folder or extension.
bool plainSceneName(const std::string& name) {
  // Refusing = also catches a second one: A=B=C splits into A and B=C, and the latter fails here.
  return !name.empty() && name.find_first_of("/\\.=") == std::string::npos;
}

std::pair<std::string, std::string> split(const std::string& value) {
  const size_t equals = value.find('=');
  // Without an = both halves are empty, which plainSceneName refuses, so the validator needs no
  // separate test.
  if (equals == std::string::npos) return {};
  return {value.substr(0, equals), value.substr(equals + 1)};
}

}  // namespace

void addSceneFileOption(CLI::App& command, std::vector<std::string>& values) {
  command
      .add_option("--scene-file", values,
                  "load scene NAME from the scene file FILE of the scenes directory, keeping the "
                  "name NAME (repeatable), e.g. --scene-file Gameplay=GameplayNightDrop")
      ->type_name("NAME=FILE")
      ->allow_extra_args(false)  // one pair each time, so a script named after it stays a script
      ->check(CLI::Validator(
          [](const std::string& value) -> std::string {
            const auto [name, file] = split(value);
            if (plainSceneName(name) && plainSceneName(file)) return {};
            return fmt::format(
                "'{}' is not NAME=FILE: give two scene names, files of the scenes directory "
                "without folder or extension, e.g. Gameplay=GameplayNightDrop",
                value);
          },
          "NAME=FILE"));
}

void applySceneFiles(eng::World& world, const std::vector<std::string>& values) {
  eng::SceneFiles& files = eng::SceneFiles::of(world);
  for (const std::string& value : values) {
    // Relies on the option's check; a value without an = would register empty names. The pair is
    // not const, so its strings can be moved.
    auto [name, file] = split(value);
    files.readSceneFrom(std::move(name), std::move(file));
  }
}

}  // namespace app
