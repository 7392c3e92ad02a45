/*
 * Holds the process's one store in an owning pointer that install() replaces and get()
 * dereferences, so a reference from get() is dead after the next install().
 */
#include "platform/prefs/preferences.h"

#include <stdexcept>

namespace eng {

namespace {
std::unique_ptr<PreferenceStore>& installedStore() {
  // Constructed on first call, so use during static initialisation finds a valid pointer.
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

void Preferences::install(std::unique_ptr<PreferenceStore> store) {
  installedStore() = std::move(store);
}

bool Preferences::installed() {
  return installedStore() != nullptr;
}

PreferenceStore& Preferences::get() {
  if (!installedStore())
    throw std::logic_error(
        "no preference store is installed: the program opens one at start-up with "
        "eng::Preferences::install(eng::PreferenceStore::open(path)); a test must install its own");
  return *installedStore();
}

}  // namespace eng
