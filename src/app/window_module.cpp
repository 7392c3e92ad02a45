/*
 * Locates the window module beside the running executable, loads it and returns the table its
 * entry point hands over. loadWindowModule keeps the result of load for later callers. Each check
 * throws its own message, so the user learns which step failed.
 */
#include "app/window_module.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace app {

namespace {

const WindowModule& load() {
  std::error_code error;
  // The link names the executable itself, so the lookup depends neither on the working directory
  // nor on how the program was started: /opt/game/fps leads to /opt/game/fps_window.so.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    throw std::runtime_error(
        fmt::format("cannot find the window front end: the program's own path (/proc/self/exe) is "
                    "unreadable: {}",
                    error.message()));
  const std::filesystem::path file = program.parent_path() / kWindowModuleFile;
  // Tested apart from dlopen to give a missing file its own advice. With an error code, exists
  // returns false instead of throwing, so a path that cannot be examined ends here too.
  if (!std::filesystem::exists(file, error))
    throw std::runtime_error(fmt::format(
        "the window front end {} is missing: install the window libraries (scripts/deps.sh "
        "window) and build the program again (cmake --build), which builds it beside the "
        "program",
        file.string()));
  // The module stays loaded until the program ends: the window's objects and the engine's
  // registries may hold its code and data until then.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr)
    throw std::runtime_error(
        fmt::format("cannot load the window front end {}: {}; install the window libraries with "
                    "scripts/deps.sh window, then build the program again",
                    file.string(), dlerror()));
  using Entry = const WindowModule* (*)();
  // dlsym returns an untyped pointer, so Entry must match the signature of fps_window_module by
  // hand; the compiler cannot check it.
  auto entry = reinterpret_cast<Entry>(dlsym(module, kWindowModuleEntry));
  if (entry == nullptr)
    throw std::runtime_error(
        fmt::format("{} has no entry point {}: it is not this program's window front end; build "
                    "the program again",
                    file.string(), kWindowModuleEntry));
  return *entry();
}

}  // namespace

const WindowModule& loadWindowModule() {
  // Initialised on the first call only. If load throws, the static stays uninitialised and the
  // next call tries again.
  static const WindowModule& module = load();
  return module;
}

}  // namespace app
